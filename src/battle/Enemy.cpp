/*
 * Builds an enemy's clip names from an action, sometimes a random number, and the armour suffix,
 * so a subclass changes the whole set by overriding Suffix.
 */
#include "battle/Enemy.h"

#include "battle/CharacterGroup.h"
#include "battle/FigureKind.h"

TK_REGISTER_COMPONENT(Enemy) { t.Op("Suffix", &Enemy::Suffix); }

std::string Enemy::Suffix() const { return shieldLevel > 0 ? NameWithNumber("_shield", shieldLevel) : ""; }

void Enemy::Die(std::string) {
  Play("die" + Suffix(), false);
  SetBodyKinematicAtRest();
  OnDie();
}

// The draw's upper bound is exclusive, so at shieldLevel 2 this asks for "run1_shield2" to
// "run3_shield2"; those clips must exist for each armour level.
void Enemy::Run() { Play(NameWithNumber("run", Draw(1, 4)) + Suffix(), true); }

void Enemy::Idle() {
  Play("idle" + Suffix(), true);
  SetBodyKinematicAtRest();
}

void Enemy::Fight() { Play(NameWithNumber("attack", Draw(1, 5)) + Suffix(), true); }

void Enemy::Shock() {
  Play("shock" + Suffix(), false);
  Queue("idle" + Suffix(), true);
}

void Enemy::Win() {
  Play("win1" + Suffix(), true);
  Queue("idle" + Suffix(), true);
}

void Enemy::OnCollide(const tk::Collision2D& contact) {
  if (!contact.gameObject || !group || !contact.gameObject->CompareTag(Tags::kHero)) return;
  auto* other = contact.gameObject->GetComponentInParent<Character>();
  if (other && !other->isTied && other->group) group->OnCollide(other->group.get());
}
