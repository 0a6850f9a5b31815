/*
 * Registers the route level map as a component type.
 */
#include "mechanics/platforms/TapLevelMap.h"

TK_REGISTER_COMPONENT(TapLevelMap) {}
