// The root of a waypoint graph: collects every WalkWayPoint below it when it is created and
// answers which one is nearest. Static `Instance`: the last one created, cleared when it goes.
// Decorative walkers (Soldier) stroll along it.
#pragma once
#include <vector>

#include "mechanics/pathfinding/WalkWayPoint.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class WalkablePathes : public tk::Component {
  TK_COMPONENT(WalkablePathes, tk::Component)
 public:
  static WalkablePathes* Instance;

  std::vector<tk::Ref<WalkWayPoint>> wps;  // every waypoint below, in tree order

  // The waypoint whose local position is nearest `pos` (the first of equals; only those nearer
  // than 99999 count), or null.
  WalkWayPoint* FindNearest(tk::Vec2 pos) const;

  void Awake() override;
  void OnDestroy() override;
  ~WalkablePathes() override;
};
