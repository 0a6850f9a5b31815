// An enemy archer: the look suffix is "_archery" + shieldLevel; it draws its bow with sounds.
// Owned by its object; see Character for the life of a figure.
#pragma once
#include "battle/Enemy.h"

class EnemyArcher : public Enemy {
  TK_COMPONENT(EnemyArcher, Enemy)
 public:
  std::vector<std::string> arrows;  // sound clip names, one drawn per shot
  std::string drawBow;

  std::string Suffix() const override;
  void Fight() override;
  void DrawBow() override;
};
