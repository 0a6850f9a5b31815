// LightningEffect: the pooled lightning bolt (effect type 8, the hammer's). Active(pos, end)
// draws a jagged bolt from pos to end, redrawn every `delay` seconds for a second, with a burst at
// both ends; then it frees itself (the object stays on). Active(pos) does nothing;
// Active(pos, color) is not supported (logged).
#pragma once
#include "platform/render/LineRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "presentation/effects/EffectAbstract.h"

class LightningEffect : public EffectAbstract {
  TK_COMPONENT(LightningEffect, EffectAbstract)
 public:
  tk::Ref<tk::LineRenderer> lightning;
  tk::Ref<tk::ParticleSystem> startPs, endPS;
  float timer = 5;
  float delay = 0.03f;
  float t = 0;
  int segments = 8;       // kinks of a bolt
  float jitter = 0.12f;   // how far a kink strays from the straight line

  using EffectAbstract::Active;
  void Active(tk::Vec2 pos, tk::Vec2 direction) override;
  void Active(tk::Vec2 /*pos*/) override {}
  void Active(tk::Vec2 pos, tk::Color color) override;
  void Update() override;

 private:
  void Strike();
  tk::Vec2 from_, to_;
};
