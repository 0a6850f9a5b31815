/*
 * Picks the animation clips of a merge-board hero and passes its collisions on to its crowd. Each
 * clip name gets the shield suffix for the crowd's number at the moment the clip is started, so a
 * clip already running keeps its look until another is played. A death starts its clip first and
 * then runs the shared OnDie.
 */
#include "battle/HeroCreep.h"

#include "battle/CharacterGroup.h"
#include "battle/FigureKind.h"

TK_REGISTER_COMPONENT(HeroCreep) { t.Op("GetLevel", &HeroCreep::GetLevel); }

int HeroCreep::GetLevel() const {
  if (!group) return shieldLevel;
  int a = group->amount;
  if (a <= 60) return 0;
  if (a <= 110) return 1;
  if (a <= 200) return 2;
  return 3;
}

std::string HeroCreep::Suffix() const {
  int level = GetLevel();
  return level > 0 ? NameWithNumber("_shield", level) : "";
}

void HeroCreep::StartUp() {
  Character::StartUp();
  if (isTied) turnAroundTimer = 999999;
}

void HeroCreep::Die(std::string) {
  Play("die" + Suffix(), false);
  OnDie();
}

void HeroCreep::Run() {
  if (HasAnim()) Play(NameWithNumber("run", Draw(1, 4)) + Suffix(), true);
}
void HeroCreep::Lose() {
  if (HasAnim()) Play(NameWithNumber("lose", Draw(1, 3)) + Suffix(), false);
}
void HeroCreep::Idle() {
  if (HasAnim()) Play("idle" + Suffix(), true);
}
void HeroCreep::Fight() {
  if (HasAnim()) Play(NameWithNumber("attack", Draw(1, 5)) + Suffix(), true);
}
void HeroCreep::Win() {
  Play("win1" + Suffix(), true);
  Queue("idle" + Suffix(), true);
}
void HeroCreep::Joy() { Play("win1" + Suffix(), true); }

void HeroCreep::OnCollide(const tk::Collision2D& contact) {
  if (!contact.gameObject || !group) return;
  auto* other = contact.gameObject->GetComponentInParent<Character>();
  if (!other || !other->group) return;
  // A goblin's crowd is reported as it is, a hero's only when it is another crowd, so heroes of
  // one crowd can touch without a clash.
  if (contact.gameObject->CompareTag(Tags::kGoblin) ||
      (contact.gameObject->CompareTag(Tags::kHero) && other->group.get() != group.get()))
    group->OnCollide(other->group.get());
}
