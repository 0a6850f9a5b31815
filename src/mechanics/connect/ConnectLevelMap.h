// ConnectLevelMap: the level map of a rope level (the player drags ropes to anchors). Its rules
// are the rope kind's (mechanics/connect/RopeLevelKind.h); the kind flags stay as set in the asset
// (isBossLevel true unless it says otherwise).
#pragma once
#include "mechanics/pins/NormalLevelMap.h"
#include "mechanics/connect/RopeLevelKind.h"

class ConnectLevelMap : public NormalLevelMap {
  TK_COMPONENT(ConnectLevelMap, NormalLevelMap)
 public:
  const LevelKind& Kind() const override { return RopeLevelKind::Get(); }
};
