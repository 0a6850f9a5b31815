// A point of a hand-placed graph that decorative walkers (Soldier) follow: edges to the points
// after it (`next`) and before it (`prev`). Scene content; lives with its WalkablePathes parent.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

class WalkWayPoint : public tk::Component {
  TK_COMPONENT(WalkWayPoint, tk::Component)
 public:
  std::vector<tk::Ref<WalkWayPoint>> next;
  std::vector<tk::Ref<WalkWayPoint>> prev;

  // A random live element of `next` when dir is 1, else of `prev`; null when that list has none.
  WalkWayPoint* GetNext(int dir);
  // Its local position.
  tk::Vec2 GetPos() const { return transform().localPosition(); }
};
