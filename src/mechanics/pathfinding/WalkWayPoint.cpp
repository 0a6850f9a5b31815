#include "mechanics/pathfinding/WalkWayPoint.h"

#include "platform/core/Random.h"

TK_REGISTER_COMPONENT(WalkWayPoint) {
  t.Field("next", &WalkWayPoint::next);
  t.Field("prev", &WalkWayPoint::prev);
}

WalkWayPoint* WalkWayPoint::GetNext(int dir) {
  const auto& list = dir == 1 ? next : prev;
  if (list.empty()) return nullptr;
  // A destroyed waypoint reads as null: the walker then stops there.
  return list[size_t(tk::Random::Global().Range(0, int(list.size())))].get();
}
