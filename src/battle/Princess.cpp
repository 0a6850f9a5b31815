/*
 * Reduces a figure to idling and celebrating: the empty overrides swallow the other orders, so her
 * current animation simply goes on.
 */
#include "battle/Princess.h"

#include "battle/BattleFx.h"

TK_REGISTER_COMPONENT(Princess) {}

void Princess::StartUp() {
  // Set before the base set-up, which can then already see it.
  isPrincess = true;
  Character::StartUp();
  Play(NameWithNumber("idle", Draw(2, 4)), true);
  turnAroundTimer = 999999;
}

void Princess::Die(std::string) {}
void Princess::Run() {}
void Princess::Lose() {}

void Princess::Idle() {
  if (HasAnim()) Play("idle", true);
}

void Princess::Fight() {}
void Princess::Shock() {}

void Princess::Win() {
  Play("win", true);
  BattleFx::PlayEffect(BattleFx::kEffectPrincessWin, transform().position());
}

void Princess::Joy() { Play("win", true); }
