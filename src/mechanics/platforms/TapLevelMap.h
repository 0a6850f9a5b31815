// TapLevelMap: the level map of a route level. Its rules are the route kind's
// (mechanics/platforms/RouteLevelKind.h): platforms, the route finish, the hint button, the spawner.
#pragma once
#include "mechanics/pins/NormalLevelMap.h"
#include "mechanics/platforms/RouteLevelKind.h"

class TapLevelMap : public NormalLevelMap {
  TK_COMPONENT(TapLevelMap, NormalLevelMap)
 public:
  const LevelKind& Kind() const override { return RouteLevelKind::Get(); }
};
