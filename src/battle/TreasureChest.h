// The treasure chest pickup: opens when a crowd reaches it. Owned by its object.
#pragma once
#include "battle/StandingPickup.h"

class TreasureChest : public StandingPickup {
  TK_COMPONENT(TreasureChest, StandingPickup)
 public:
  void Win() override;
};
