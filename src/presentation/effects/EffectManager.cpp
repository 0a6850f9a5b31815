/*
 * Lends out effects from per-type pools that grow on demand, starts the firework sets and advances
 * a shared sine each frame. BuildPools runs from Start or the first Get, whichever comes first,
 * and AddInstance makes the copies both then and when Get finds no free one.
 */
#include "presentation/effects/EffectManager.h"

#include "presentation/sound/SoundManager.h"

#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"

std::function<void(float)> EffectManager::playFireworkSound = [](float volume) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::firework, volume, 0);
};

TK_REGISTER_COMPONENT(EffectManager) {
  t.Field("templates", &EffectManager::templates).Field("fireworks", &EffectManager::fireworks);
  t.Field("fireworks2", &EffectManager::fireworks2).Field("a", &EffectManager::a).Field("sinValue", &EffectManager::sinValue);
  t.Op("PlayFireWork", &EffectManager::PlayFireWork).Op("PlayFireWork2", &EffectManager::PlayFireWork2);
  t.Op("GetSinValue", &EffectManager::GetSinValue).Op("PoolSize", &EffectManager::PoolSize);
}

void EffectManager::Awake() {
  if (!Instance) Instance = this;
  else tk::Log::Warn("effects", "a second EffectManager at " + gameObject()->Path() + " is not registered");
}

void EffectManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EffectManager::Start() { BuildPools(); }

void EffectManager::BuildPools() {
  // An early Get may already have built the pools; building again would drop the references to
  // instances in use.
  if (built_) return;
  built_ = true;
  list.assign(templates.size(), {});
  for (size_t type = 0; type < templates.size(); ++type)
    if (templates[type]) AddInstance(int(type));
}

EffectAbstract* EffectManager::AddInstance(int type) {
  tk::GameObject* tmpl = templates[size_t(type)].get();
  tk::GameObject* copy = tk::Instantiate(*tmpl, gameObject());
  copy->SetActive(false);
  auto* effect = copy->GetComponent<EffectAbstract>();
  // A template without an effect leaves its pool empty, so each later Get for that type tries,
  // logs and returns null again.
  if (!effect) {
    tk::Log::Error("effects", "template " + std::to_string(type) + " (" + tmpl->name + ") has no effect component");
    tk::Component::Destroy(copy);
    return nullptr;
  }
  list[size_t(type)].emplace_back(effect);
  return effect;
}

EffectAbstract* EffectManager::Get(int type) {
  BuildPools();
  if (type < 0 || size_t(type) >= templates.size() || !templates[size_t(type)]) {
    tk::Log::Warn("effects", "Get: no effect template for type " + std::to_string(type));
    return nullptr;
  }
  auto& pool = list[size_t(type)];
  // Must come before the search, which dereferences each entry unchecked.
  std::erase_if(pool, [](const tk::Ref<EffectAbstract>& e) { return !e; });  // destroyed instances
  // Nothing is reserved here: two calls with no activation between them can return the same
  // instance.
  for (auto& e : pool)
    if (!e->IsUsing()) return e.get();
  return AddInstance(type);
}

void EffectManager::PlayFireWork() {
  for (auto& ps : fireworks)
    if (ps) ps->Play();
}

void EffectManager::PlayFireWork2() {
  if (playFireworkSound) playFireworkSound(1.0f);
  for (auto& ps : fireworks2)
    if (ps) ps->Play();
}

void EffectManager::Update() {
  sinValue = std::sin(a);
  // A full cycle takes about 40 frames, so its duration follows the frame rate. Wrapping keeps the
  // phase small.
  a += tk::kPi / 20.0f;
  if (a >= 2.0f * tk::kPi) a = 0;
}
