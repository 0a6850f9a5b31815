// A shield pickup (its multiplyLevel is the multiplier it gives): a sorted sprite with a sparkle.
// Owned by its object.
#pragma once
#include "battle/ParticlePuff.h"
#include "battle/StandingPickup.h"

class Shield : public StandingPickup {
  TK_COMPONENT(Shield, StandingPickup)
 public:
  tk::Ref<ParticlePuff> ps;

  void Awake() override;
};
