/*
 * Runs a boss with two bodies, of which one is active at a time. OnEnable picks the body from the
 * level number, and the animation calls then go to that body through anim. Sounds accompany its
 * entrance, anger and death.
 */
#include "battle/EnemyBoss.h"

#include "battle/LevelContext.h"
#include "battle/BattleFx.h"
#include "battle/CharacterGroup.h"

TK_REGISTER_COMPONENT(EnemyBoss) {
  t.Field("giantSFX", &EnemyBoss::giantSFX).Field("giantDieSFX", &EnemyBoss::giantDieSFX);
  t.Field("giantAngrySFX", &EnemyBoss::giantAngrySFX);
  t.Field("boss1", &EnemyBoss::boss1).Field("boss2", &EnemyBoss::boss2);
  t.Field("boss2Anim", &EnemyBoss::boss2Anim).Field("boss1Anim", &EnemyBoss::boss1Anim);
  t.Op("ApplyLook", &EnemyBoss::ApplyLook).Op("IsSecondLook", &EnemyBoss::IsSecondLook);
}

// The flag is set before the base wakes, because a figure's kind is decided once at that point and
// isBoss wins over the tag.
void EnemyBoss::Awake() {
  isBoss = true;
  Character::Awake();
}

void EnemyBoss::OnEnable() {
  Character::OnEnable();
  const LevelContext* level = LevelContext::Find(*this);
  ApplyLook(level ? level->CurrentLevel() : 0);
}

void EnemyBoss::ApplyLook(int level) {
  // Adding 9 keeps negative levels in range: -1 gives 8, the second look. Level 10 gives 1, the
  // first look with skin "1".
  int k = ((level % 9) + 9) % 9;
  bool second = k == 8;
  if (boss1) boss1->SetActive(!second);
  if (boss2) boss2->SetActive(second);
  // Both pointers must follow the visible body, or clips would play on the hidden one.
  anim = second ? boss2Anim : boss1Anim;
  mr = anim.get();
  if (!second && anim) anim->SetSkin(std::to_string(k));
}

bool EnemyBoss::IsSecondLook() const { return boss2 && boss2->activeSelf(); }

void EnemyBoss::StartUp() {
  Character::StartUp();
  const LevelKind* kind = LevelContext::KindOf(*this);
  if (!kind || !kind->UsesPlatforms()) return;  // bosses stand on platforms only on their kinds
  transform().SetLocalPosition({0, 0});
  isBoss = true;
  BattleFx::PlayClip(giantSFX, 1);
  if (!group) turnAroundTimer = 100000000;
}

void EnemyBoss::Die(std::string) {
  Play("die2", false);
  BattleFx::PlayClip(giantDieSFX, 1);
  OnDie();
  AddAchievementProgress(0);
}

void EnemyBoss::Run() { Play("run", true); }

void EnemyBoss::Idle() {
  if (HasAnim()) Play("idle", true);
}

void EnemyBoss::Fight() {
  Play(IsSecondLook() ? "attack0" : NameWithNumber("attack", Draw(0, 2)), true);
  BattleFx::PlayClip(giantAngrySFX, 1);
}

void EnemyBoss::Shock() {
  Play("shock", false);
  Queue("idle", true);
  BattleFx::PlayClip(giantAngrySFX, 1);
}

void EnemyBoss::Win() {
  Play("win", true);
  Queue("idle", true);
}

void EnemyBoss::Joy() { Play("win", true); }
