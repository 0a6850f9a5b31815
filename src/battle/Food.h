// A food pickup drawn as a sprite sorted by its height. Owned by its object.
#pragma once
#include "battle/StandingPickup.h"

class Food : public StandingPickup {
  TK_COMPONENT(Food, StandingPickup)
 public:
  void Awake() override;
};
