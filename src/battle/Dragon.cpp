/*
 * Gives each state of a dragon its animation clips, with looping ones queued behind one-shots, and
 * passes contacts with hero-tagged objects up to its crowd.
 */
#include "battle/Dragon.h"

#include "battle/CharacterGroup.h"
#include "battle/FigureKind.h"

TK_REGISTER_COMPONENT(Dragon) {}

void Dragon::StartUp() {
  Character::StartUp();
  Play("idle_fire", false);
  Queue("idle", true);
}

// Starts no clip and ignores the requested name; the shared OnDie is followed by achievement
// progress.
void Dragon::Die(std::string) {
  OnDie();
  AddAchievementProgress(3);
}

void Dragon::Run() {}
void Dragon::Idle() { Play("idle", true); }

void Dragon::Fight() {
  Play("fly1", false);
  Queue("fly1_fire", true);
}

void Dragon::Shock() {
  Play("shock", false);
  Queue("idle", true);
}

void Dragon::Win() { Play("idle", true); }

void Dragon::OnCollide(const tk::Collision2D& contact) {
  if (!contact.gameObject || !group || !contact.gameObject->CompareTag(Tags::kHero)) return;
  auto* other = contact.gameObject->GetComponentInParent<Character>();
  if (other && !other->isTied && other->group) group->OnCollide(other->group.get());
}
