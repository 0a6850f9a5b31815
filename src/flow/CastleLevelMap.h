// CastleLevelMap: the level map of a castle level. Its rules are the castle kind's
// (flow/kinds/CastleLevelKind.h).
#pragma once
#include "flow/NormalLevelMap.h"
#include "flow/kinds/CastleLevelKind.h"

class CastleLevelMap : public NormalLevelMap {
  TK_COMPONENT(CastleLevelMap, NormalLevelMap)
 public:
  const LevelKind& Kind() const override { return CastleLevelKind::Get(); }
};
