/*
 * Registers the rope level's map component, whose Kind() hands out the shared rope rules.
 */
#include "mechanics/connect/ConnectLevelMap.h"

TK_REGISTER_COMPONENT(ConnectLevelMap) {}
