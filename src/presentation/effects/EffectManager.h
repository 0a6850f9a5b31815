// The pool of reusable effects, the two firework celebrations and the shared pulse. Scene object;
// single instance (the first created), registered at Awake and cleared when destroyed.
//
// `templates[type]` is an (inactive) effect object carrying an EffectAbstract kind; at Start each
// non-empty template gets a pool with one hidden copy under the manager. Types the game uses:
// 0 death poof, 1 clash, 2 hit, 3 level-up sparkle, 4 arrival/teleport flash, 5 bomb blast,
// 6 landing dust, 7 water splash, 8 hammer bolt, 9 portal break, 13 vanish smoke.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/particles/ParticleSystem.h"
#include "presentation/effects/EffectAbstract.h"

class EffectManager : public tk::Component {
  TK_COMPONENT(EffectManager, tk::Component)
 public:
  static inline EffectManager* Instance = nullptr;
  ~EffectManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  // Plays the "firework" sound at the given volume: through the sound manager by default; tests
  // replace it to listen.
  static std::function<void(float volume)> playFireworkSound;

  std::vector<tk::Ref<tk::GameObject>> templates;
  std::vector<std::vector<tk::Ref<EffectAbstract>>> list;  // one pool per type
  std::vector<tk::Ref<tk::ParticleSystem>> fireworks;
  std::vector<tk::Ref<tk::ParticleSystem>> fireworks2;
  float a = 0;
  float sinValue = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // A free instance of the type (the first not in use), or a new hidden one added to the pool.
  // Null (logged) for a type without a template. The caller activates it; the manager owns it.
  EffectAbstract* Get(int type);
  // Builds the pools now (Start does it once; later calls do nothing).
  void BuildPools();
  size_t PoolSize(int type) const { return type >= 0 && size_t(type) < list.size() ? list[size_t(type)].size() : 0; }

  void PlayFireWork();
  // The "firework" sound at volume 1 and the second set of bursts.
  void PlayFireWork2();
  // The shared pulse in [-1, 1]: sin of a phase that steps by pi/20 each frame.
  float GetSinValue() const { return sinValue; }

 private:
  EffectAbstract* AddInstance(int type);
  bool built_ = false;
};
