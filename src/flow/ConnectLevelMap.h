// ConnectLevelMap: the level map of a rope level (the player drags ropes to anchors). Its rules
// are the rope kind's (flow/kinds/RopeLevelKind.h); the kind flags stay as set in the asset
// (isBossLevel true unless it says otherwise).
#pragma once
#include "flow/NormalLevelMap.h"
#include "flow/kinds/RopeLevelKind.h"

class ConnectLevelMap : public NormalLevelMap {
  TK_COMPONENT(ConnectLevelMap, NormalLevelMap)
 public:
  const LevelKind& Kind() const override { return RopeLevelKind::Get(); }
};
