// The boss: picks one of its two looks from the level number when switched on, stays in its
// death pose. Owned by its object; see Character for the life of a figure.
#pragma once
#include "battle/Character.h"

class EnemyBoss : public Character {
  TK_COMPONENT(EnemyBoss, Character)
 public:
  std::string giantSFX, giantDieSFX, giantAngrySFX;  // sound clip names
  tk::Ref<tk::GameObject> boss1, boss2;
  tk::Ref<tk::SkeletonAnimation> boss2Anim, boss1Anim;

  // Level mod 9 from 0 to 7: look 1 with that skin; 8: look 2.
  void ApplyLook(int level);
  bool IsSecondLook() const;
  void Awake() override;
  void OnEnable() override;
  void StartUp() override;
  void Die(std::string anim) override;
  void Run() override;
  void Idle() override;
  void Fight() override;
  void Shock() override;
  void Win() override;
  void Joy() override;
};
