/*
 * Launches a staggered burst of icons that fly along curved paths to a target and shrink away
 * there. SetUp checks the request and starts DoLaunch, which takes icons from a growing pool and
 * starts one DoFly for each. An icon's active flag doubles as its pool state: inactive means free,
 * and DoFly switches it on at the start and off at the end. The flag isActive covers the launching
 * phase alone, so it drops while the last icons are still in the air.
 */
#include "meta/rewards/RewardEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

TK_REGISTER_COMPONENT(RewardEffect) {
  t.Field("holderCoin", &RewardEffect::holderCoin)
      .Field("coinTemplate", &RewardEffect::coinTemplate)
      .Field("gemTemplate", &RewardEffect::gemTemplate)
      .Field("swordTemplate", &RewardEffect::swordTemplate)
      .Field("targets", &RewardEffect::targets)
      .Field("sprites", &RewardEffect::sprites)
      .Field("isActive", &RewardEffect::isActive);
  t.Op("SetUp", &RewardEffect::SetUp).Op("StopAll", &RewardEffect::StopAll).Op("VisibleIcons", &RewardEffect::VisibleIcons);
  t.Runtime({"isActive"});
}

namespace {
// The centre of an object in canvas units (its world position when it has no rectangle).
tk::Vec2 CanvasPoint(tk::GameObject* o) {
  // A null object yields a default point, so a request without a source still flies.
  if (!o) return {};
  if (auto* rt = o->GetComponent<tk::RectTransform>()) {
    tk::Rect r = rt->CanvasRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  }
  return o->transform().position();
}
tk::Vec2 OnUnitCircle() {
  float a = tk::Random::Global().Range(0.0f, 6.2831853f);
  return {std::cos(a), std::sin(a)};
}
// Quadratic curve: t = 0 gives a, t = 1 gives b, and c bends the path without being touched by it
// in general. At t = 0.5 the weights are 0.25, 0.5 and 0.25.
tk::Vec2 Bezier(tk::Vec2 a, tk::Vec2 c, tk::Vec2 b, float t) {
  float u = 1 - t;
  return {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y};
}
float Unscaled(tk::Scene* s) { return s ? s->time().unscaledDeltaTime : 1 / 60.f; }
}  // namespace

void RewardEffect::Awake() {
  if (!Instance) Instance = this;
  tk::GameObject* self = gameObject();
  const auto& kids = self->children();
  // The fallbacks go by child order, so reordering the children in the scene changes which object
  // plays which part.
  if (!holderCoin && kids.size() > 0) holderCoin = kids[0].get();
  if (!coinTemplate && kids.size() > 1) coinTemplate = kids[1].get();
  if (!gemTemplate && kids.size() > 2) gemTemplate = kids[2].get();
  if (!swordTemplate && kids.size() > 3) swordTemplate = kids[3].get();
  if (coinTemplate) coinTemplate->SetActive(false);
  if (gemTemplate) gemTemplate->SetActive(false);
  if (swordTemplate) swordTemplate->SetActive(false);
  if (holderCoin)
    for (auto& icon : holderCoin->children()) {
      // Icons already under the holder become the first pool entries; they must start inactive or
      // TakeIcon would pass them over as busy.
      icons_.push_back(icon.get());
      icon->SetActive(false);
    }
}

void RewardEffect::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RewardEffect::StopAll() {
  StopAllSequences();
  // DoLaunch clears this flag on its last line, which a stopped sequence does not reach; left set,
  // it would make SetUp ignore every later request.
  isActive = false;
  for (auto& icon : icons_)
    if (icon) icon->SetActive(false);
}

int RewardEffect::VisibleIcons() const {
  return int(std::count_if(icons_.begin(), icons_.end(), [](const auto& i) { return i && i->activeSelf(); }));
}

void RewardEffect::SetUp(int amount, tk::Ref<tk::GameObject> from, bool quick, int target, float delay, int sprite) {
  if (isActive) return;
  if (target < 0 || target >= int(targets.size()) || !targets[target]) {
    tk::Log::Warn("rewards", "RewardEffect: no flight target " + std::to_string(target));
    return;
  }
  if (sprite < 0 || sprite >= int(sprites.size())) {
    tk::Log::Warn("rewards", "RewardEffect: no icon picture " + std::to_string(sprite));
    return;
  }
  if (!holderCoin || !coinTemplate) {
    tk::Log::Warn("rewards", "RewardEffect: no icon holder or template");
    return;
  }
  // Reached only when no launch is running, so this cuts short icons of the previous burst that
  // are still flying. It also happens when the amount turns out to be zero or less.
  StopAll();
  const int n = std::min(kMaxIcons, amount);
  if (n <= 0) return;
  // Set before the sequence starts, so that requests arriving during the delay are ignored too.
  // Both end points are measured now, and later movement of the source or target does not bend the
  // flight.
  isActive = true;
  StartSequence(DoLaunch(n, CanvasPoint(from.get()), CanvasPoint(targets[target].get()), quick, delay, sprites[sprite]));
}

tk::GameObject* RewardEffect::TakeIcon() {
  for (auto& icon : icons_)
    if (icon && !icon->activeSelf()) return icon.get();
  // The pool grows when every icon is busy; the copy joins it inactive, like any other free icon.
  tk::GameObject* copy = tk::Instantiate(*coinTemplate, holderCoin.get());
  if (copy) {
    copy->SetActive(false);
    icons_.push_back(copy);
  }
  return copy;
}

void RewardEffect::Place(tk::GameObject& icon, tk::Vec2 p) {
  tk::Vec2 origin;
  if (auto* holder = holderCoin ? holderCoin->GetComponent<tk::RectTransform>() : nullptr) {
    tk::Rect r = holder->CanvasRect();
    origin = {r.x, r.y};
  }
  if (auto* rt = icon.GetComponent<tk::RectTransform>()) {
    // With both anchors on the holder's zero corner, anchoredPosition counts from that corner,
    // hence the subtraction: canvas point (300, 250) in a holder at (100, 50) becomes (200, 200).
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {p.x - origin.x, p.y - origin.y};
  } else {
    icon.transform().SetPosition(p);
  }
}

// The picture path is taken by value because the sequence goes on after SetUp has returned.
tk::Sequence RewardEffect::DoLaunch(int n, tk::Vec2 from, tk::Vec2 to, bool quick, float delay, std::string sprite) {
  if (delay > 0) co_await tk::WaitRealtime(delay);
  // SetUp guarantees n >= 1, so the division is sound. Ten quick icons leave 0.3 / 10 = 0.03 s
  // apart, and as no wait follows the last one, launching takes about 0.27 s.
  const float step = (quick ? 0.3f : 0.9f) / float(n);
  for (int i = 0; i < n; ++i) {
    if (tk::GameObject* icon = TakeIcon()) {
      if (auto* image = icon->GetComponent<tk::Image>()) image->SetSprite(sprite);
      StartSequence(DoFly(icon, from, to));
    }
    if (i + 1 < n) co_await tk::WaitRealtime(step);
  }
  isActive = false;
}

tk::Sequence RewardEffect::DoFly(tk::Ref<tk::GameObject> icon, tk::Vec2 from, tk::Vec2 to) {
  tk::Vec2 u = OnUnitCircle();
  // Canvas units: a tenth of a world unit is about 22 canvas units on the 1080-wide canvas.
  tk::Vec2 start{from.x + u.x * 0.1f * 216, from.y + u.y * 0.1f * 216};
  float scale = 0;
  icon->transform().SetLocalScale({0, 0});
  Place(*icon, start);
  icon->SetActive(true);
  auto& rnd = tk::Random::Global();
  // The min and max keep each range in ascending order whichever way the target lies. The random
  // control point gives each icon its own curve.
  tk::Vec2 control{rnd.Range(std::min(start.x, to.x), std::max(start.x, to.x)),
                   rnd.Range(std::min(start.y, to.y - 216), std::max(start.y, to.y - 216))};
  // Adds 0.14 per frame, so full size takes eight frames and growth usually continues into the
  // flight.
  auto grow = [&] {
    scale = std::min(1.0f, scale + 0.14f);
    icon->transform().SetLocalScale({scale, scale});
  };
  for (float waited = 0; waited < 0.02f; waited += Unscaled(scene())) {
    co_await tk::NextFrame();
    grow();
  }
  // The speed rises by one per second while t advances: starting at 1.7 the flight takes about
  // 0.51 s, at 2.0 about 0.45 s.
  float t = 0, s = rnd.Range(1.7f, 2.0f);
  while (t < 1) {
    const float dt = Unscaled(scene());
    t = std::min(1.0f, t + dt * s);
    s += dt;
    Place(*icon, Bezier(start, control, to, t));
    grow();
    if (t < 1) co_await tk::NextFrame();
  }
  Place(*icon, to);
  // From full size this takes two frames, 1 to 0.5 to 0.
  while (scale > 0) {
    co_await tk::NextFrame();
    scale = std::max(0.0f, scale - 0.5f);
    icon->transform().SetLocalScale({scale, scale});
  }
  icon->SetActive(false);
}
