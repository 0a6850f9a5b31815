#include "flow/CastleLevelMap.h"

TK_REGISTER_COMPONENT(CastleLevelMap) {}
