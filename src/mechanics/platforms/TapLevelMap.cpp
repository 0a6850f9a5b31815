#include "flow/TapLevelMap.h"

TK_REGISTER_COMPONENT(TapLevelMap) {}
