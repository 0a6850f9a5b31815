// The princess, a captive to rescue: never runs, fights or dies; celebrates when freed.
// Owned by its object; see Character for the life of a figure.
#pragma once
#include "battle/Character.h"

class Princess : public Character {
  TK_COMPONENT(Princess, Character)
 public:
  void StartUp() override;
  void Die(std::string anim) override;
  void Run() override;
  void Lose() override;
  void Idle() override;
  void Fight() override;
  void Shock() override;
  void Win() override;
  void Joy() override;
};
