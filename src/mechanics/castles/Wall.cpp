/*
 * Registers Wall as a component with no fields or operations.
 */
#include "mechanics/castles/Wall.h"

TK_REGISTER_COMPONENT(Wall) {}
