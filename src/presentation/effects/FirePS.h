// A looping or one-shot particle effect placed by local position (fire, splashes). Busy while
// its system plays.
#pragma once
#include "platform/core/Ref.h"
#include "platform/render/particles/ParticleSystem.h"
#include "presentation/effects/EffectAbstract.h"

class FirePS : public EffectAbstract {
  TK_COMPONENT(FirePS, EffectAbstract)
 public:
  tk::Ref<tk::ParticleSystem> ps;

  using EffectAbstract::Active;
  // Sets the local position, shows and plays.
  void Active(tk::Vec2 pos) override;
  bool IsUsing() const override { return ps && ps->IsPlaying(); }
};
