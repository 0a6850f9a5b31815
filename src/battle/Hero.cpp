/*
 * Plays a hero's animations with random variety in fights and cheers, applies the player's chosen
 * skin when enabled, shows poisoning as a particle effect, and reports contacts to its crowd.
 */
#include "battle/Hero.h"

#include "battle/LevelContext.h"
#include "battle/CharacterGroup.h"
#include "battle/FigureKind.h"
#include "platform/physics/Collider2D.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(Hero) { t.Field("toxicPS", &Hero::toxicPS); }

std::string Hero::RandomWinName() {
  // Draws 0 to 3, giving "win", "win2", "win3" or "win4"; there is no "win1".
  int i = Draw(0, 4);
  return i == 0 ? "win" : NameWithNumber("win", i + 1);
}

void Hero::OnEnable() {
  Character::OnEnable();
  // Without a preference store the figure keeps the skin it already has.
  if (anim && tk::PreferenceStore::Current()) anim->SetSkin(std::to_string(PrefInfo::GetCurrentSkin(0)));
}

void Hero::MarkPoison() {
  if (toxicPS) toxicPS->Play();
}
void Hero::Cure() {
  if (toxicPS) toxicPS->Stop();
}

void Hero::Die(std::string) {
  Play("die", false);
  OnDie();
}

void Hero::Run() { Play("run1", true); }
void Hero::Lose() { Play("lose", true); }

void Hero::Rescue() {
  Play("rescue", false);
  Queue(RandomWinName(), true);
  Queue("idle", true);
  LevelContext* level = LevelContext::Find(*this);
  // With no level or no platform near, the hero keeps its facing.
  if (auto platform = level ? level->NearestPlatform(transform().position()) : std::nullopt) FacePoint(*platform);
}

void Hero::Idle() {
  if (HasAnim()) Play("idle", true);
}

void Hero::Fight() {
  // Draws 1 to 8. The ends are special names, "attack" and "attack10"; 2 to 7 give "attack2" to
  // "attack7".
  int n = Draw(1, 9);
  if (n == 1)
    Play("attack", true);
  else if (n == 8)
    Play("attack10", true);
  else
    Play(NameWithNumber("attack", n), true);
}

void Hero::Win() {
  Play(RandomWinName(), false);
  Queue("idle", true);
}

void Hero::Joy() { Play(RandomWinName(), true); }

void Hero::OnCollide(const tk::Collision2D& contact) {
  if (!contact.gameObject || !group) return;
  auto* other = contact.gameObject->GetComponentInParent<Character>();
  if (!other || !other->group) return;
  // Heroes of one crowd touch each other constantly, so a hero contact counts only when the other
  // belongs to a different crowd.
  if (contact.gameObject->CompareTag(Tags::kGoblin) ||
      (contact.gameObject->CompareTag(Tags::kHero) && other->group.get() != group.get()))
    group->OnCollide(other->group.get());
}
