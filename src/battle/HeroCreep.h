// A hero of the merge board: its armour look follows its crowd's number (GetLevel).
// Owned by its object; see Character for the life of a figure.
#pragma once
#include "battle/Character.h"

class HeroCreep : public Character {
  TK_COMPONENT(HeroCreep, Character)
 public:
  // Without a group its shieldLevel; else 0 up to 60, 1 up to 110, 2 up to 200, 3 above.
  int GetLevel() const;
  // "_shield" + level when the level is above 0, else "".
  std::string Suffix() const;
  void StartUp() override;
  void Die(std::string anim) override;
  void Run() override;
  void Lose() override;
  void Idle() override;
  void Fight() override;
  void Win() override;
  void Joy() override;
  void OnCollide(const tk::Collision2D& contact) override;
};
