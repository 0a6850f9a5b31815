// A small particle effect on a figure or pickup (a toxic cloud, a shield's sparkle, the dust of a
// grave): while playing, the object is switched on and its renderers swell and fade over
// `duration`, once or looping. Stop switches the object off. Owned by its object.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class ParticlePuff : public tk::Component {
  TK_COMPONENT(ParticlePuff, tk::Component)
 public:
  float duration = 0.6f;
  bool loop = false;
  float startScale = 0.6f;
  float endScale = 1.2f;
  bool playOnAwake = false;

  // Restarts the effect and switches its object on. Callable while the object is off.
  void Play();
  // Switches the object off.
  void Stop();
  bool IsPlaying() const { return playing_; }

  void Awake() override;
  void Update() override;

 private:
  void Apply(float phase);
  float elapsed_ = 0;
  bool playing_ = false;
  tk::Vec2 baseScale_{1, 1};
  bool baseKnown_ = false;
};
