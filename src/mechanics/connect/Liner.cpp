// Liner: a rope's line, colliders and colour; see Liner.h.
#include "mechanics/connect/Liner.h"

#include "mechanics/connect/ConnectNode.h"
#include "mechanics/connect/LinerManager.h"
#include "mechanics/connect/TopHook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"

TK_REGISTER_COMPONENT(Liner) {
  t.Field("lr", &Liner::lr).Field("nodes", &Liner::nodes).Field("hooks", &Liner::hooks);
  t.Field("ec2d", &Liner::ec2d).Field("fence", &Liner::fence).Field("fenceWidth", &Liner::fenceWidth);
  t.Field("points", &Liner::points).Field("defaultGradient", &Liner::defaultGradient);
  t.Field("redGradient", &Liner::redGradient).Field("ropeMaterials", &Liner::ropeMaterials);
  t.Field("mask", &Liner::mask);
  t.Op("CheckCollide", &Liner::CheckCollide).Op("SetLimit", &Liner::SetLimit).Op("SetColor", &Liner::SetColor);
  t.Op("IsRed", &Liner::IsRed);
  t.Runtime({"points", "defaultGradient"});
}

// Checks both ends before hooking either, so a rope that is left out takes no anchor and no place
// in the tint order.
void Liner::Start() {
  if (lr) {
    lr->useWorldSpace = true;
    lr->SetPositionCount(2);
  }
  points.resize(2);
  // A rope without both ends on free anchors is left out of the play (logged), never half drawn.
  for (size_t i = 0; i < 2; ++i) {
    const ConnectNode* node = i < nodes.size() ? nodes[i].get() : nullptr;
    const char* fault = i >= hooks.size() || !hooks[i] ? "has no hook"
                        : !node                        ? "names no anchor"
                        : node->isInUse                ? "is on an anchor that holds another rope end"
                                                       : nullptr;
    if (!fault) continue;
    tk::Log::Error("connect", gameObject()->name + ": end " + std::to_string(i) + " " + fault + "; the rope is left out");
    gameObject()->SetActive(false);
    return;
  }
  // SetUp marks the anchor as taken and, through TopHook::SetPos, calls SetPoint, which fills
  // points and shapes the colliders.
  for (size_t i = 0; i < 2; ++i) hooks[i]->SetUp(nodes[i].get());
  // The line's own colours are saved before a drag can turn it red; SetLimit(true) restores them
  // from here.
  if (lr) defaultGradient = {lr->startColor, lr->endColor};
  LinerManager::GetInstance().Register(this);
}

// Takes world points. The line is given them as they are, while the edge and the fence get them in
// the rope's local space. An id other than 0 or 1 is ignored.
void Liner::SetPoint(int id, tk::Vec2 pos) {
  if (id < 0 || id > 1) return;
  points.resize(2);
  points[size_t(id)] = pos;
  if (lr) {
    lr->SetPositionCount(2);
    lr->SetPosition(id, pos);
  }
  const tk::Vec2 a = transform().InverseTransformPoint(points[0]);
  const tk::Vec2 b = transform().InverseTransformPoint(points[1]);
  // Ends closer than 0.02 give no usable direction or edge, so the colliders keep their last
  // shape.
  if (ec2d && tk::Vec2::Distance(a, b) > 0.02f) {
    ec2d->points = {a, b};
    ec2d->Refresh();
  }
  if (fence && tk::Vec2::Distance(a, b) > 0.02f) {
    const tk::Vec2 d = (b - a).Normalized();
    // Half a width past each end too, so that no gap opens between the fence and a wall.
    const tk::Vec2 along = d * (fenceWidth * 0.5f);
    const tk::Vec2 side = tk::Vec2{-d.y, d.x} * (fenceWidth * 0.5f);
    // The corners go round the band in order. With fenceWidth 0.6 and ends (0, 0) and (2, 0),
    // along is (0.3, 0) and side is (0, 0.3), giving (-0.3, -0.3), (2.3, -0.3), (2.3, 0.3), (-0.3,
    // 0.3).
    fence->points = {a - along - side, b + along - side, b + along + side, a - along + side};
    fence->Refresh();
  }
}

// Casts from point 0 to point 1 as last set by SetPoint, so the end must be moved before asking.
bool Liner::CheckCollide() const {
  if (points.size() < 2) return false;
  const tk::Vec2 d = points[1] - points[0];
  const float length = d.Length();
  // Too short to divide by its length; such a rope counts as clear.
  if (length < 1e-4f) return false;
  for (const tk::RaycastHit2D& hit : tk::Physics2D::RaycastAll(points[0], d * (1.f / length), length, mask)) {
    if (!hit.collider) continue;
    // The rope's own edge and fence lie along this very ray, so hits on colliders under this Liner
    // are passed over.
    if (hit.collider->gameObject()->GetComponentInParent<Liner>() == this) continue;
    return true;
  }
  return false;
}

void Liner::SetLimit(bool state) {
  // Recorded even without a line renderer, because RopeTwist reads it through IsRed to choose the
  // braid's colour.
  isRed_ = !state;
  if (!lr) return;
  const std::vector<tk::Color>& g = state ? defaultGradient : redGradient;
  if (g.size() >= 2) {
    lr->startColor = g[0];
    lr->endColor = g[1];
  }
}

void Liner::SetColor(int index) {
  if (!lr || ropeMaterials.empty()) return;
  const int n = int(ropeMaterials.size());
  // The second modulo keeps negative indices in range: with 3 tints, 4 gives 1, and -1 gives -1,
  // then 2.
  lr->color = ropeMaterials[size_t(((index % n) + n) % n)];
}
