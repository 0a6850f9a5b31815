/*
 * Finds a free random place for an islet, or hides it. Place draws centres inside the parent's
 * rectangle and hands each to IsClear, which tests the circle against the keepClear rectangles and
 * the circles of sibling islets. Only siblings already marked placed count, so each islet avoids
 * those that came before it and the starting order affects the layout.
 */
#include "meta/build/Island.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

TK_REGISTER_COMPONENT(Island) {
  t.Field("t", &Island::t).Field("radius", &Island::radius).Field("keepClear", &Island::keepClear);
  t.Field("placed", &Island::placed);
  t.Op("Place", &Island::Place);
  t.Runtime({"placed"});
}

namespace {
// A rectangle's centre and half size in its parent's units, from the parent's centre (the places
// of the islets are drawn in the same units: siblings of one parent at its centre).
struct Box {
  tk::Vec2 center, half;
};
// The anchored position is that of the pivot, so the centre is shifted from it: a width of 200
// with pivot 0 at x = 50 gives the centre 150. The absolute value keeps the half size positive for
// a mirrored picture.
Box BoxOf(const tk::RectTransform& r) {
  const tk::Vec2 s = r.transform().localScale();
  const tk::Vec2 half{std::fabs(r.sizeDelta.x * s.x) / 2, std::fabs(r.sizeDelta.y * s.y) / 2};
  const tk::Vec2 pivotShift{(0.5f - r.pivot.x) * 2 * half.x, (0.5f - r.pivot.y) * 2 * half.y};
  return {r.anchoredPosition + pivotShift, half};
}
// Measures from the circle's centre to the nearest point of the box. For a box of half size (100,
// 50) at the origin and a circle at (130, 90), dx is 30 and dy 40, a distance of 50: a radius of
// 50 only touches and counts as clear.
bool Overlaps(const Box& b, tk::Vec2 c, float radius) {
  const float dx = std::max(std::fabs(c.x - b.center.x) - b.half.x, 0.0f);
  const float dy = std::max(std::fabs(c.y - b.center.y) - b.half.y, 0.0f);
  return dx * dx + dy * dy < radius * radius;
}
}  // namespace

void Island::Start() {
  if (!placed) Place();
}

bool Island::IsClear(tk::Vec2 center) const {
  for (const auto& r : keepClear)
    if (r && Overlaps(BoxOf(*r), center, radius)) return false;
  tk::GameObject* parent = gameObject()->parent();
  if (!parent) return true;
  for (const auto& sibling : parent->children()) {
    auto* other = sibling->GetComponent<Island>();
    // Hidden or unplaced islets take up no room.
    if (!other || other == this || !other->placed || !sibling->activeSelf()) continue;
    if (auto* r = sibling->GetComponent<tk::RectTransform>()) {
      const tk::Vec2 d = BoxOf(*r).center - center;
      if (d.Length() < radius + other->radius) return false;
    }
  }
  return true;
}

bool Island::Place() {
  if (!t) t = GetComponent<tk::RectTransform>();
  tk::GameObject* parent = gameObject()->parent();
  auto* area = parent ? parent->GetComponent<tk::RectTransform>() : nullptr;
  if (!t || !area) {
    tk::Log::Error("build", gameObject()->Path() + ": an islet needs a rectangle inside a rectangle");
    return false;
  }
  // Keeps the whole circle inside: a width of 1000 and a radius of 100 allow centres from -400 to
  // 400. A parent too small for the circle leaves only its middle.
  const float w = std::max(0.0f, area->sizeDelta.x / 2 - radius), h = std::max(0.0f, area->sizeDelta.y / 2 - radius);
  tk::Random& random = tk::Random::Global();
  placed = false;
  for (int i = 0; i < kTries && !placed; ++i) {
    const tk::Vec2 at{random.Range(-w, w), random.Range(-h, h)};
    if (!IsClear(at)) continue;
    t->anchoredPosition = at;
    placed = true;
  }
  // Also shows the islet again when a later call succeeds after a failed one.
  gameObject()->SetActive(placed);
  return placed;
}
