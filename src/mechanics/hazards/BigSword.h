// BigSword: a big gold-hilted sword lying on a platform. The crowd that takes it sends its
// leader to strike the boss crowd five times for 20 (CharacterGroup::UseBigSword).
#pragma once
#include "mechanics/hazards/Weapon.h"

class BigSword : public Weapon {
  TK_COMPONENT(BigSword, Weapon)
 protected:
  void Strike(CharacterGroup& group) override;
};
