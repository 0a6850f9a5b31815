// Hammer: a hammer with a blue lightning glyph lying on a platform. The crowd that takes it calls
// lightning down on every enemy crowd, 10 damage each (CharacterGroup::UseHammer).
#pragma once
#include "mechanics/hazards/Weapon.h"

class Hammer : public Weapon {
  TK_COMPONENT(Hammer, Weapon)
 protected:
  void Strike(CharacterGroup& group) override;
};
