#include "mechanics/pathfinding/WalkablePathes.h"

WalkablePathes* WalkablePathes::Instance = nullptr;

TK_REGISTER_COMPONENT(WalkablePathes) { t.Field("wps", &WalkablePathes::wps); }

void WalkablePathes::Awake() {
  Instance = this;
  IWayPointNetwork::SetCurrent(&network_);
  wps.clear();
  for (WalkWayPoint* wp : gameObject()->GetComponentsInChildren<WalkWayPoint>(true)) wps.push_back(wp);
}

void WalkablePathes::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (IWayPointNetwork::Current() == &network_) IWayPointNetwork::SetCurrent(nullptr);
}

WalkablePathes::~WalkablePathes() {
  if (Instance == this) Instance = nullptr;
  if (IWayPointNetwork::Current() == &network_) IWayPointNetwork::SetCurrent(nullptr);
}

tk::GameObject* WalkablePathes::Network::FindNearest(tk::Vec2 pos) {
  WalkWayPoint* wp = owner_.FindNearest(pos);
  return wp ? wp->gameObject() : nullptr;
}

tk::GameObject* WalkablePathes::Network::GetNext(tk::GameObject* wayPoint, int dir) {
  WalkWayPoint* wp = wayPoint ? wayPoint->GetComponent<WalkWayPoint>() : nullptr;
  WalkWayPoint* next = wp ? wp->GetNext(dir) : nullptr;
  return next ? next->gameObject() : nullptr;
}

tk::Vec2 WalkablePathes::Network::GetPos(tk::GameObject* wayPoint) {
  WalkWayPoint* wp = wayPoint ? wayPoint->GetComponent<WalkWayPoint>() : nullptr;
  return wp ? wp->GetPos() : tk::Vec2{};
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
