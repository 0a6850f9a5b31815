// A one-shot particle effect (smoke, dust, stars, sparkles): plays `ps` (and its child systems)
// at a point, on a parent, or from the rectangle of a sprite. Busy while it plays.
#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/particles/ParticleSystem.h"
#include "presentation/effects/EffectAbstract.h"

class SmokeEffect : public EffectAbstract {
  TK_COMPONENT(SmokeEffect, EffectAbstract)
 public:
  tk::Ref<tk::ParticleSystem> ps;
  std::vector<tk::Ref<tk::ParticleSystem>> otherPS;  // also made to emit from a sprite's shape

  using EffectAbstract::Active;
  // Moves to `pos`, shows and plays.
  void Active(tk::Vec2 pos) override;
  // Becomes a child of `parent` (at its origin), shows and plays.
  void Active(tk::GameObject* parent) override;
  // Shows, makes `ps` and every `otherPS` emit from the sprite's rectangle, and plays.
  void Active(tk::SpriteRenderer* sr) override;
  bool IsUsing() const override;
};
