// One drawn road; see RoadLiner.h.
#include "mechanics/platforms/RoadLiner.h"

#include "mechanics/platforms/GroundManager.h"
#include "mechanics/platforms/Platform.h"
#include "platform/core/GameObject.h"

// Draws and hides one pooled road: SetUp stores the two ends, which Joins later compares, picks
// the colour for open or blocked, and lays the lines and the collider between the platforms.
TK_REGISTER_COMPONENT(RoadLiner) {
  t.Field("lrs", &RoadLiner::lrs).Field("from", &RoadLiner::from).Field("to", &RoadLiner::to);
  t.Field("ec", &RoadLiner::ec).Field("groundMats", &RoadLiner::groundMats);
  t.Field("waterMat", &RoadLiner::waterMat).Field("normalMat", &RoadLiner::normalMat);
  t.Field("hasNormalMat", &RoadLiner::hasNormalMat).Field("canTravel", &RoadLiner::canTravel);
  t.Field("roadTemplate", &RoadLiner::roadTemplate);
  t.Op("Hide", &RoadLiner::Hide);
}

namespace {
void Paint(tk::LineRenderer& lr, tk::Color c) { lr.startColor = lr.endColor = c; }
}  // namespace

bool RoadLiner::Joins(const Platform* a, const Platform* b) const {
  const Platform* f = from.get();
  const Platform* t = to.get();
  return f && t && ((f == a && t == b) || (f == b && t == a));
}

void RoadLiner::SetUp(Platform* a, Platform* b, bool open) {
  if (!a || !b) return;
  from = a;
  to = b;
  canTravel = open;
  // The open colour is saved once, before the first Paint: a blocked road is painted waterMat, and
  // reading element 0 again later would take that for the normal colour.
  if (!lrs.empty() && lrs[0] && !hasNormalMat) {
    normalMat = lrs[0]->startColor;
    hasNormalMat = true;
  }
  const tk::Vec2 p = a->GetPos(), q = b->GetPos();
  if (!lrs.empty() && lrs[0]) {
    lrs[0]->SetSortingOrder(open ? 0 : 1);
    Paint(*lrs[0], open ? normalMat : waterMat);
  }
  // The cast turns a negative index into a huge number, so the size test below rejects it as well.
  const size_t theme = static_cast<size_t>(GroundManager::GetIndex(*this));
  if (lrs.size() > 2 && lrs[2] && theme < groundMats.size()) Paint(*lrs[2], groundMats[theme]);
  for (auto& lr : lrs) {
    if (!lr) continue;
    lr->SetEnabled(true);
    lr->useWorldSpace = true;
    lr->points = {p, q};
  }
  gameObject()->SetActive(true);
  if (ec) {
    const tk::Transform& t = ec->transform();
    // The collider takes points in its own space, unlike the lines, which use world positions.
    ec->points = {t.InverseTransformPoint(p), t.InverseTransformPoint(q)};
    ec->Refresh();
  }
}

void RoadLiner::Hide() { gameObject()->SetActive(false); }
