// An enemy figure: its armour look is the suffix "_shield" + shieldLevel.
// Owned by its object; see Character for the life of a figure.
#pragma once
#include "battle/Character.h"

class Enemy : public Character {
  TK_COMPONENT(Enemy, Character)
 public:
  // The look suffix of the armour level ("" at level 0).
  virtual std::string Suffix() const;
  void Die(std::string anim) override;
  void Run() override;
  void Idle() override;
  void Fight() override;
  void Shock() override;
  void Win() override;
  void OnCollide(const tk::Collision2D& contact) override;
};
