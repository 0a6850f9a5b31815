// Wave: a line of water that fades in and out and drifts sideways (level dressing): a random flip,
// speed in [0.8, 1.4], phase in [0, π] and a size jitter of ±0.05 at start; each frame its alpha
// is sin(phase)/5 + 0.75, the phase grows by speed × π/65 and it drifts by sin(phase)/10 × dt.
// Scene component beside a SpriteRenderer. No game rules.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class Wave : public tk::Component {
  TK_COMPONENT(Wave, tk::Component)
 public:
  float speed = 1;
  float phase = 0;
  void Start() override;
  void Update() override;
};
