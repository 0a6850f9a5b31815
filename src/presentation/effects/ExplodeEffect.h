// A blast: a flash/smoke system, flying debris and an optional scenery animation fired with the
// trigger "Explode". Busy for 2 s after it starts, whatever its particles do.
//
// The animation controller of scenery is its own component elsewhere; this effect reaches it
// only through `setTrigger` (wired by the game at start-up: find the controller on `anim` and
// set the named trigger). Unwired, the trigger is skipped with a debug line.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/particles/ParticleSystem.h"
#include "presentation/effects/EffectAbstract.h"

class ExplodeEffect : public EffectAbstract {
  TK_COMPONENT(ExplodeEffect, EffectAbstract)
 public:
  static inline std::function<void(tk::GameObject* anim, const std::string& trigger)> setTrigger;
  static constexpr float kBusySeconds = 2.0f;

  tk::Ref<tk::ParticleSystem> ps;
  std::vector<tk::Ref<tk::ParticleSystem>> debris;
  tk::Ref<tk::GameObject> anim;

  using EffectAbstract::Active;
  // Shows, moves to `pos`, plays everything, fires "Explode"; free again after 2 s.
  void Active(tk::Vec2 pos) override;
  // Not supported by a blast: does nothing.
  void Active(tk::Vec2 /*pos*/, tk::Color /*color*/) override {}

 private:
  tk::Sequence DoRelease();
  tk::SequenceId release_ = 0;
};
