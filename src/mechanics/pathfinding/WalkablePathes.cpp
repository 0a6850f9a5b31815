/*
 * Publishes the latest root and answers nearest-waypoint queries by scanning a list gathered once
 * in Awake. Waypoints destroyed since then read as null and are skipped.
 */
#include "mechanics/pathfinding/WalkablePathes.h"

WalkablePathes* WalkablePathes::Instance = nullptr;

TK_REGISTER_COMPONENT(WalkablePathes) { t.Field("wps", &WalkablePathes::wps); }

void WalkablePathes::Awake() {
  Instance = this;
  wps.clear();
  for (WalkWayPoint* wp : gameObject()->GetComponentsInChildren<WalkWayPoint>(true)) wps.push_back(wp);
}

void WalkablePathes::OnDestroy() {
  // A newer root may have taken over `Instance`; its registration must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

WalkablePathes::~WalkablePathes() {
  if (Instance == this) Instance = nullptr;
}

WalkWayPoint* WalkablePathes::FindNearest(tk::Vec2 pos) const {
  WalkWayPoint* best = nullptr;
  float bestDistance = 99999;
  for (const auto& ref : wps) {
    WalkWayPoint* wp = ref.get();
    if (!wp) continue;
    float d = tk::Vec2::Distance(wp->GetPos(), pos);
    if (d < bestDistance) {
      best = wp;
      bestDistance = d;
    }
  }
  return best;
}
