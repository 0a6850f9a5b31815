#include "flow/ConnectLevelMap.h"

TK_REGISTER_COMPONENT(ConnectLevelMap) {}
