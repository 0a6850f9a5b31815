// A hero of the player's crowd: wears the chosen hero skin, shows a toxic cloud while poisoned.
// Owned by its object; see Character for the life of a figure.
#pragma once
#include "battle/Character.h"
#include "battle/ParticlePuff.h"

class Hero : public Character {
  TK_COMPONENT(Hero, Character)
 public:
  tk::Ref<ParticlePuff> toxicPS;

  void OnEnable() override;
  void MarkPoison() override;
  void Cure() override;
  void Die(std::string anim) override;
  void Run() override;
  void Lose() override;
  void Rescue() override;
  void Idle() override;
  void Fight() override;
  void Win() override;
  void Joy() override;
  void OnCollide(const tk::Collision2D& contact) override;
  // "win", "win2", "win3" or "win4", drawn at random.
  static std::string RandomWinName();
};
