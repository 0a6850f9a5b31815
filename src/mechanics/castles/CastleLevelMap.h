// CastleLevelMap: the level map of a castle level. Its rules are the castle kind's
// (mechanics/castles/CastleLevelKind.h).
#pragma once
#include "mechanics/pins/NormalLevelMap.h"
#include "mechanics/castles/CastleLevelKind.h"

class CastleLevelMap : public NormalLevelMap {
  TK_COMPONENT(CastleLevelMap, NormalLevelMap)
 public:
  const LevelKind& Kind() const override { return CastleLevelKind::Get(); }
};
