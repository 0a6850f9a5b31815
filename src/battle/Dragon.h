// A dragon: stands, breathes fire when it fights, and dies without a death animation of its own.
// Owned by its object; see Character for the life of a figure.
#pragma once
#include "battle/Character.h"

class Dragon : public Character {
  TK_COMPONENT(Dragon, Character)
 public:
  void StartUp() override;
  void Die(std::string anim) override;
  void Run() override;
  void Idle() override;
  void Fight() override;
  void Shock() override;
  void Win() override;
  void OnCollide(const tk::Collision2D& contact) override;
};
