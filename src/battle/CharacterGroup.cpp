#include "battle/CharacterGroup.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(CharacterGroup) {
  t.Field("id", &CharacterGroup::id).Field("amount", &CharacterGroup::amount);
  t.Field("shieldLevel", &CharacterGroup::shieldLevel).Field("attackPower", &CharacterGroup::attackPower);
  t.Field("characterTemplate", &CharacterGroup::characterTemplate).Field("characters", &CharacterGroup::characters);
  t.Field("isAlly", &CharacterGroup::isAlly).Field("isMoving", &CharacterGroup::isMoving);
  t.Field("isTied", &CharacterGroup::isTied).Field("isDead", &CharacterGroup::isDead);
  t.Field("isShield", &CharacterGroup::isShield).Field("canMove", &CharacterGroup::canMove);
  t.Field("isPoison", &CharacterGroup::isPoison).Field("isDragon", &CharacterGroup::isDragon);
  t.Field("isChest", &CharacterGroup::isChest).Field("poisonDamage", &CharacterGroup::poisonDamage);
  t.Field("range", &CharacterGroup::range);
  t.Op("GetPower", &CharacterGroup::GetPower).Op("OnExplode", &CharacterGroup::OnExplode);
  t.Op("Fight", &CharacterGroup::Fight).Op("Win", &CharacterGroup::Win);
  t.Op("Lose", &CharacterGroup::Lose).Op("Die", &CharacterGroup::Die);
}

template <class F>
void CharacterGroup::ForEachAlive(F&& f) {
  auto copy = characters;  // deaths and additions during the walk do not disturb it
  for (auto& c : copy)
    if (c && !c->isDead) f(*c);
}

void CharacterGroup::CollectCharacters() {
  if (!characters.empty()) return;
  // Figures directly or deeper below, in hierarchy order; a nested group keeps its own.
  for (Character* c : gameObject()->GetComponentsInChildren<Character>(true))
    if (c->gameObject()->GetComponentInParent<CharacterGroup>() == this) characters.emplace_back(c);
}

void CharacterGroup::Awake() { CollectCharacters(); }

void CharacterGroup::Start() {
  Character* leader = GetLeader();
  if (!leader) return;
  const auto& tag = leader->gameObject()->tag;
  isShield = tag == "SShield";
  isChest = tag == "Chest";
  if (isShield || isChest) canMove = false;
  isAlly = tag == "Hero" || tag == "Princess" || isShield || isChest;
  isTied = leader->isTied;
  if (tag == "Dragon") isDragon = true, canMove = false;
  if (tag == "Castle") range = 2.5f, attackPower = 3;
}

Character* CharacterGroup::GetLeader() const { return characters.empty() ? nullptr : characters[0].get(); }

void CharacterGroup::AddHero(int total, int multiply) {
  (void)multiply;  // the badge's multiplier mark
  amount += total;
}

Character* CharacterGroup::AddHero(tk::Vec2 pos) {
  if (!characterTemplate) {
    tk::Log::Warn("battle", gameObject()->Path() + ": no characterTemplate to add a figure from");
    return nullptr;
  }
  tk::GameObject* copy = tk::Instantiate(*characterTemplate, gameObject());
  copy->transform().SetPosition(pos);
  copy->SetActive(true);
  Character* c = copy->GetComponent<Character>();
  if (!c) {
    tk::Log::Warn("battle", gameObject()->Path() + ": characterTemplate has no Character");
    return nullptr;
  }
  c->group = this;
  characters.emplace_back(c);
  return c;
}

void CharacterGroup::AddHero(Character* other) {
  if (!other || total() > 4) return;
  AddHero(other->transform().position());
}

void CharacterGroup::OnFinishMoving(bool isFight) {
  for (auto& c : characters)
    if (c && !c->isDead && c->isFollowing) return;  // the last figure to stop calls again
  if (isFight) Fight();
  isMoving = false;
  if (onGroupFinishedMoving) onGroupFinishedMoving(this);
}

void CharacterGroup::OnExplode(int d) {
  BattleFx::PlayRandomSfx(BattleFx::kRandomHurt);
  int a = amount;
  int n = total();
  bool survives;
  int from;
  if (d == -1) {
    amount = a / 2;
    survives = a >= 2 || a < -1;
    from = n / 2 + 1;
  } else {
    amount = a - d;
    survives = amount > 0;
    from = std::max(1, n / 2);
  }
  auto copy = characters;
  if (survives) {
    for (int i = from; i < n; ++i)
      if (copy[i] && !copy[i]->isDead) copy[i]->Die("default");
    return;
  }
  ForEachAlive([](Character& c) { c.Die("default"); });
  if (isAlly && !isTied) BattleContext::LoseLevel();
}

void CharacterGroup::OnCollide(CharacterGroup* other) {
  (void)other;
  ForEachAlive([](Character& c) { c.Stop(); });
}

void CharacterGroup::Fight() { ForEachAlive([](Character& c) { c.Fight(); }); }
void CharacterGroup::Win() { ForEachAlive([](Character& c) { c.Win(); }); }
void CharacterGroup::Lose() { ForEachAlive([](Character& c) { c.Lose(); }); }
void CharacterGroup::Die() { ForEachAlive([](Character& c) { c.Die("default"); }); }
