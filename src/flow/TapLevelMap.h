// TapLevelMap: the level map of a route level. Its rules are the route kind's
// (flow/kinds/RouteLevelKind.h): platforms, the route finish, the hint button, the spawner.
#pragma once
#include "flow/NormalLevelMap.h"
#include "flow/kinds/RouteLevelKind.h"

class TapLevelMap : public NormalLevelMap {
  TK_COMPONENT(TapLevelMap, NormalLevelMap)
 public:
  const LevelKind& Kind() const override { return RouteLevelKind::Get(); }
};
