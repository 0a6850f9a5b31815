/*
 * Registers the castle level map, adding no fields or operations.
 */
#include "mechanics/castles/CastleLevelMap.h"

TK_REGISTER_COMPONENT(CastleLevelMap) {}
