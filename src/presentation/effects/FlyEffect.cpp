/*
 * Flies pooled objects along a curve to a target, reports the arrival, then swells and fades them.
 * Both SetUp forms obtain an object from Take and start DoFly; flights by index may overlap, while
 * the other form clears the field first. An object's active flag is the pool's only record of use,
 * so DoFly shows it before its first wait and hides it at the end.
 */
#include "presentation/effects/FlyEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"

TK_REGISTER_COMPONENT(FlyEffect) {
  t.Field("holder", &FlyEffect::holder).Field("flyTemplate", &FlyEffect::flyTemplate);
  t.Field("targets", &FlyEffect::targets).Field("listObjTransform", &FlyEffect::listObjTransform);
  t.Field("isActive", &FlyEffect::isActive);
  t.Op("Flying", &FlyEffect::Flying);
  t.Runtime({"listObjTransform", "isActive"});
}

namespace {
tk::Vec2 InsideUnitCircle() {
  auto& r = tk::Random::Global();
  const float angle = r.Range(0.0f, 2 * std::numbers::pi_v<float>);
  // The square root spreads points evenly over the area; a draw of 0.25 gives radius 0.5, the
  // circle holding a quarter of it.
  const float radius = std::sqrt(r.Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}
tk::Vec2 Bezier(tk::Vec2 a, tk::Vec2 c, tk::Vec2 b, float t) {
  const float u = 1 - t;
  return a * (u * u) + c * (2 * u * t) + b * (t * t);
}
}  // namespace

void FlyEffect::Awake() {
  if (!Instance) Instance = this;
  if (!holder) holder = gameObject()->GetChild(0);
  if (!flyTemplate) flyTemplate = gameObject()->GetChild(1);
  if (flyTemplate) flyTemplate->SetActive(false);
  if (holder && listObjTransform.empty())
    for (size_t i = 0; i < holder->childCount(); ++i) {
      holder->GetChild(i)->SetActive(false);
      listObjTransform.push_back(holder->GetChild(i));
    }
}

void FlyEffect::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

int FlyEffect::Flying() const {
  return int(std::count_if(listObjTransform.begin(), listObjTransform.end(),
                           [](const tk::Ref<tk::GameObject>& o) { return o && o->activeSelf(); }));
}

tk::GameObject* FlyEffect::Take() {
  for (auto& o : listObjTransform)
    if (o && !o->activeSelf()) return o.get();
  if (!flyTemplate || !holder) return nullptr;
  tk::GameObject* copy = tk::Instantiate(*flyTemplate, holder.get());
  listObjTransform.push_back(copy);
  return copy;
}

void FlyEffect::SetUp(tk::Vec2 from, int target, std::function<void()> callback) {
  if (target < 0 || target >= int(targets.size()) || !targets[size_t(target)]) {
    tk::Log::Warn("effects", "FlyEffect: no target " + std::to_string(target));
    // Calling back even when no flight can start keeps a caller that waits for the arrival from
    // hanging.
    if (callback) callback();
    return;
  }
  tk::GameObject* obj = Take();
  if (!obj) {
    if (callback) callback();
    return;
  }
  isActive = true;
  StartSequence(DoFly(obj, from, targets[size_t(target)], std::move(callback)));
}

void FlyEffect::SetUp(tk::Vec2 from, tk::GameObject* to, std::function<void()> callback) {
  StopAllSequences();
  // A stopped flight never reaches its own hiding step, so its object would stay marked as in use.
  for (auto& o : listObjTransform)
    if (o) o->SetActive(false);
  tk::GameObject* obj = to ? Take() : nullptr;
  if (!obj) {
    if (callback) callback();
    return;
  }
  isActive = true;
  StartSequence(DoFly(obj, from, to, std::move(callback)));
}

// The references and callback are taken by value because the sequence needs them across frames.
tk::Sequence FlyEffect::DoFly(tk::Ref<tk::GameObject> obj, tk::Vec2 from, tk::Ref<tk::GameObject> to,
                              std::function<void()> callback) {
  auto& random = tk::Random::Global();
  const tk::Vec2 start = from + InsideUnitCircle() * 0.1f;
  std::vector<tk::Ref<tk::Renderer>> images;
  // A reused object was faded by its last burst, so alpha is restored. At most two renderers take
  // part in the fade.
  for (tk::Renderer* r : obj->GetComponentsInChildren<tk::Renderer>(true))
    if (images.size() < 2) images.emplace_back(r), r->SetAlpha(1);
  obj->transform().SetPosition(start);
  obj->transform().SetLocalScale({0, 0});
  obj->SetActive(true);
  float size = 0;
  auto grow = [&] {
    // Full size is reached on the eighth frame, since seven steps give 0.98.
    size = std::min(1.0f, size + 0.14f);
    obj->transform().SetLocalScale({size, size});
  };
  tk::Vec2 end = to ? to->transform().position() : start;
  const tk::Vec2 control = tk::Vec2{random.Range(start.x, end.x), random.Range(start.y, end.y - 1)} + InsideUnitCircle() * 2.4f;
  co_await tk::WaitRealtime(0.02f);
  float t = 0, speed = random.Range(1.0f, 1.4f);
  while (t < 1) {
    const float dt = scene()->time().unscaledDeltaTime;
    t += dt * speed;
    // Speed grows with time, so a flight lasts roughly 0.6 to 0.75 s depending on the starting
    // draw.
    speed += dt;
    // Follows a moving target; if it is destroyed, the last known position stays the destination.
    if (to) end = to->transform().position();
    obj->transform().SetPosition(Bezier(start, control, end, std::min(t, 1.0f)));
    grow();
    co_await tk::NextFrame();
  }
  obj->transform().SetPosition(end);
  if (callback) callback();
  // The burst on arrival: it swells while its images fade.
  while (size < 2.4f) {
    // Aiming at 2.43 lets the size pass 2.4 and end the loop. From size 1 that takes 14 frames,
    // leaving about 2% alpha.
    size += (2.43f - size) * 0.25f;
    obj->transform().SetLocalScale({size, size});
    for (auto& r : images)
      if (r) r->SetAlpha(r->color.a * 0.75f);
    co_await tk::NextFrame();
  }
  obj->SetActive(false);
  // Hiding this object first makes the count cover the other flights only.
  isActive = Flying() > 0;
}
