/*
 * Runs a crowd from set-up to defeat. After start, the leader's kind and side decide what the
 * crowd is, and it joins the registry. A path refresh rebuilds the lists of reachable crowds and
 * sends the leader to one target with the rest behind. Update then measures distances while
 * isCheckingDistance is set and hands a contact to OnCollide. Defeat, poison and delayed damage
 * run as sequences, tied to the walk by isMoving, isCheckingDistance, isDead and isDead2. The
 * number in amount is kept apart from the count of figures, which stand for it on screen.
 */
#include "battle/CharacterGroup.h"

#include <algorithm>

#include "battle/LevelContext.h"
#include "battle/Arrow.h"
#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CollectableObject.h"
#include "battle/GroupManager.h"
#include "battle/IPathPlanner.h"
#include "battle/NumberInfo.h"
#include "battle/WaitFor.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(CharacterGroup) {
  t.Field("id", &CharacterGroup::id).Field("amount", &CharacterGroup::amount).Range(0, 100000);
  t.Field("shieldLevel", &CharacterGroup::shieldLevel).Range(0, 100).Field("attackPower", &CharacterGroup::attackPower).Range(0, 100);
  t.Field("characterTemplate", &CharacterGroup::characterTemplate).Field("characters", &CharacterGroup::characters);
  t.Field("target", &CharacterGroup::target);
  t.Field("isAlly", &CharacterGroup::isAlly).Field("isMoving", &CharacterGroup::isMoving);
  t.Field("isTied", &CharacterGroup::isTied).Field("isDead", &CharacterGroup::isDead);
  t.Field("isShield", &CharacterGroup::isShield).Field("isCastle", &CharacterGroup::isCastle);
  t.Field("canMove", &CharacterGroup::canMove);
  t.Field("isPoison", &CharacterGroup::isPoison).Field("isDragon", &CharacterGroup::isDragon);
  t.Field("isChest", &CharacterGroup::isChest).Field("poisonDamage", &CharacterGroup::poisonDamage);
  t.Field("range", &CharacterGroup::range).Field("numberInfo", &CharacterGroup::numberInfo);
  t.Field("helpText", &CharacterGroup::helpText);
  t.Field("enemyGroups", &CharacterGroup::enemyGroups).Field("allyGroups", &CharacterGroup::allyGroups);
  t.Field("collectables", &CharacterGroup::collectables);
  t.Field("isPinDraw", &CharacterGroup::isPinDraw).Field("checkDistanceTimer", &CharacterGroup::checkDistanceTimer);
  t.Field("isCheckingDistance", &CharacterGroup::isCheckingDistance).Field("isDead2", &CharacterGroup::isDead2);
  t.Field("otherCharacters", &CharacterGroup::otherCharacters).Field("bossGroup", &CharacterGroup::bossGroup);
  t.Op("GetPower", &CharacterGroup::GetPower).Op("OnExplode", &CharacterGroup::OnExplode);
  t.Op("OnPoison", &CharacterGroup::OnPoison).Op("OnCured", &CharacterGroup::OnCured);
  t.Op("HideNumber", &CharacterGroup::HideNumber).Op("OnRefreshPath", &CharacterGroup::OnRefreshPath);
  // Fight and Die are overloaded, so the cast picks the version without arguments.
  t.Op("Fight", static_cast<void (CharacterGroup::*)()>(&CharacterGroup::Fight));
  t.Op("Win", &CharacterGroup::Win).Op("DrawBow", &CharacterGroup::DrawBow).Op("Shock", &CharacterGroup::Shock);
  t.Op("Joy", &CharacterGroup::Joy).Op("Lose", &CharacterGroup::Lose);
  t.Op("Die", static_cast<void (CharacterGroup::*)()>(&CharacterGroup::Die));
  t.Op("SetUpGroup", &CharacterGroup::SetUpGroup).Op("StopEveryone", &CharacterGroup::StopEveryone);
  t.Runtime({"isDead", "isDead2", "checkDistanceTimer", "isCheckingDistance", "collectables"});
}

namespace {
float Distance(tk::Vec2 a, tk::Vec2 b) { return (a - b).Length(); }

// Adds one to the stored progress, saturating so that a full counter cannot wrap round. Without a
// preference store the event is logged and dropped.
void AddAchievement(int index) {
  if (!tk::PreferenceStore::Current()) {
    tk::Log::Debug("battle", "achievement " + std::to_string(index) + " not counted: no preference store");
    return;
  }
  PrefInfo::SetAchivementProgress(index, tk::SaturatingAdd(PrefInfo::GetAchivementProgress(index), 1));
}
}  // namespace

template <class F>
void CharacterGroup::ForEachAlive(F&& f) {
  auto copy = characters;  // deaths and additions during the walk do not disturb it
  // isDead is read at each figure's turn, so one that dies through an earlier call in the same
  // walk is skipped.
  for (auto& c : copy)
    if (c && !c->isDead) f(*c);
}

// ---- set-up ----

void CharacterGroup::CollectCharacters() {
  // A list that is already filled is kept, so calling this from both Awake and SetUpGroup does not
  // add figures twice.
  if (!characters.empty()) return;
  // Figures directly or deeper below, in hierarchy order; a nested group keeps its own, and the
  // figure template (kept switched off below the group) is not one of the crowd.
  auto underTemplate = [this](tk::GameObject* o) {
    // Climbs from the figure to this group's own object. Without a template the comparison is
    // against null, which o cannot be here, so nothing is filtered out.
    for (; o && o != gameObject(); o = o->parent())
      if (o == characterTemplate.get()) return true;
    return false;
  };
  for (Character* c : gameObject()->GetComponentsInChildren<Character>(true))
    if (c->gameObject()->GetComponentInParent<CharacterGroup>() == this && !underTemplate(c->gameObject()))
      characters.emplace_back(c);
}

void CharacterGroup::Awake() {
  CollectCharacters();
  if (!numberInfo) numberInfo = gameObject()->GetComponentInChildren<NumberInfo>(true);
  // Runs before SetUpGroup, so the side, range and dragon flag still hold their loaded or default
  // values here.
  if (numberInfo) numberInfo->Preview(*this);
}

void CharacterGroup::Start() { StartSequence(DoSetUp()); }

int CharacterGroup::CollisionGroup() {
  static int next = 0;
  // Zero marks "not assigned yet", so the +1 keeps it out of the numbers given. The counter is
  // shared by all crowds and yields 1 to 32767, then starts again at 1.
  if (collisionGroup_ == 0) collisionGroup_ = next++ % 32767 + 1;
  return collisionGroup_;
}

tk::Sequence CharacterGroup::DoSetUp() {
  co_await tk::NextFrame();
  SetUpGroup();
}

void CharacterGroup::SetUpGroup() {
  // Repeats Awake's lookups to pick up figures or a badge that appeared in the meantime.
  CollectCharacters();
  if (!numberInfo) numberInfo = gameObject()->GetComponentInChildren<NumberInfo>(true);
  Character* leader = GetLeader();
  if (!leader) {
    tk::Log::Warn("battle", gameObject()->Path() + ": a crowd without figures");
  } else {
    const FigureKind kind = leader->kind;
    isShield = kind == FigureKind::Shield;
    isChest = kind == FigureKind::Chest;
    if (IsPickup()) {
      canMove = false;
      // Counting pickups as allies makes OnRefreshPath put them in a hero crowd's allyGroups,
      // while an enemy crowd sees them as the other side and takes only chests.
      isAlly = true;
      // For a shield, attackPower holds the multiplier that OnCollide applies to the crowd taking
      // it.
      if (isShield) attackPower = leader->multiplyLevel;
      if (numberInfo) numberInfo->Register(nullptr);
    } else {
      if (leader->rb2d) leader->rb2d->SetMass(20);
      isAlly = leader->side == FigureSide::Heroes;
      const bool castle = kind == FigureKind::Castle;
      range = castle ? 2.5f : 0.5f;
      // GetPower is one less than this from 2 upwards, so a castle with amount 10 has a
      // FightingPower of 10 × (2 + 1) = 30, and an ordinary crowd of 10 has 10.
      attackPower = castle ? 3 : 1;
      isTied = leader->isTied;
      // Set before the badge registers so that its first text carries the dragon's sign.
      if (kind == FigureKind::Dragon) canMove = false, isDragon = true;
      if (numberInfo) {
        numberInfo->Register(this);
        if (kind == FigureKind::Princess) numberInfo->Hide();
      }
      SubscribeRefresh();
    }
  }
  // Joining comes last, so the registry receives a crowd whose side and kind are already settled.
  // A crowd without figures joins too, and OnRefreshPath skips it for lack of a leader.
  if (GroupManager* registry = Registry())
    registry->Register(this);
  else
    tk::Log::Debug("battle", gameObject()->Path() + ": no registry to join");
}

void CharacterGroup::SubscribeRefresh() {
  // Keeps a single connection when set-up runs again; a second one would plan every path twice.
  if (refreshPath_.Connected()) return;
  GroupManager* registry = Registry();
  if (!registry) return;  // a crowd outside a play of crowds; its registration says so
  // The handler holds a reference and tests it, since the event can fire after this crowd is gone.
  tk::Ref<CharacterGroup> self(this);
  refreshPath_ = registry->onRefreshPath.Connect([self] {
    if (self) self->OnRefreshPath();
  });
}

void CharacterGroup::UnsubscribeRefresh() {
  refreshPath_.Disconnect();
}

void CharacterGroup::OnDisable() {
  if (!IsPickup()) UnsubscribeRefresh();
}

// ---- derived values and numbers ----

Character* CharacterGroup::GetLeader() const { return characters.empty() ? nullptr : characters[0].get(); }
bool CharacterGroup::LeaderIsBoss() const { return GetLeader() && GetLeader()->isBoss; }
// Looked up on each call and null outside a play, so callers must test the result.
GroupManager* CharacterGroup::Registry() const {
  LevelContext* level = LevelContext::Find(*this);
  return level ? level->FindGroups() : nullptr;
}

bool CharacterGroup::LeaderIsPrincess() const {
  return GetLeader() && GetLeader()->kind == FigureKind::Princess;
}
bool CharacterGroup::LeaderIsArcher() const { return GetLeader() && GetLeader()->isArcher; }
tk::Vec2 CharacterGroup::LeaderPosition() const {
  // An empty crowd falls back to its own position, so distance checks still get a usable point.
  return GetLeader() ? GetLeader()->transform().position() : transform().position();
}

void CharacterGroup::AddHero(int total, int multiply) {
  // Changes the number only; figures are added by the other two overloads.
  amount += total;
  if (numberInfo) numberInfo->Refresh(total, multiply);
}

Character* CharacterGroup::AddHero(tk::Vec2 pos) {
  if (!characterTemplate) {
    tk::Log::Warn("battle", gameObject()->Path() + ": no characterTemplate to add a figure from");
    return nullptr;
  }
  tk::GameObject* copy = tk::Instantiate(*characterTemplate, gameObject());
  // Placed before it is switched on, so the copy does not appear first at the template's spot.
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
  // Dead figures count towards this limit. A crowd of 3 rescuing 4 figures copies two of them and
  // stops at 5, while the number still grows by the captives' full amount.
  if (!other || total() > 4) return;
  AddHero(other->transform().position());
}

void CharacterGroup::RemoveHero(Character* character) {
  // Removing the first figure makes the next one the leader. Passing null clears out empty
  // references.
  std::erase_if(characters, [&](const tk::Ref<Character>& c) { return c.get() == character; });
}

void CharacterGroup::HideNumber() {
  if (numberInfo) numberInfo->Hide();
}

// ---- meetings ----

void CharacterGroup::OnCollide(CharacterGroup* other) {
  // An untied enemy crowd matches none of the branches below, so for it this stop is all that
  // happens here.
  ForEachAlive([](Character& c) { c.Stop(); });
  if (!other) return;
  Character* leader = GetLeader();
  tk::Vec2 at = LeaderPosition();
  if (other->isShield) {
    const int m = other->attackPower;
    shieldLevel += other->shieldLevel;
    // Marking the shield dead keeps later contact checks and path plans from choosing it again.
    other->isDead = true;
    // The multiplier becomes an addition: 10 with a shield of 3 gains 10 × 2 = 20 and ends at 30.
    // The 3 is passed on for the badge's mark.
    AddHero(amount * (m - 1), m);
    if (Character* shield = other->GetLeader()) shield->gameObject()->SetActive(false);
    ForEachAlive([](Character& c) {
      c.shieldLevel += 1;
      c.Idle();
    });
    if (leader) BattleFx::PlayEffect(BattleFx::kEffectLevelUp, at);
    BattleFx::PlayLevelUp();
  } else if (other->isChest) {
    other->Win();
    Win();
    BattleFx::PlayEffect(BattleFx::kEffectLevelUp, at);
    BattleFx::PlayLevelUp();
    // The side that reached the chest decides the result: heroes win the level, enemies lose it
    // for the player. Without a registry the level context is told directly.
    if (GroupManager* gm = Registry()) {
      if (isAlly)
        gm->ManualWin();
      else
        gm->ManualLose();
    } else {
      isAlly ? LevelContext::Of(*this).FinishLevel() : LevelContext::Of(*this).LoseLevel();
    }
  } else if (other->isTied) {
    Rescue(other);
  }
}

// Four outcomes: enemies reaching ordinary captives just cheer, enemies reaching the princess lose
// the level for the player, heroes reaching the princess free her without gaining any number, and
// heroes reaching other captives absorb them. Whenever the captive crowd is used up, its isDead is
// set so that later scans pass it by.
void CharacterGroup::Rescue(CharacterGroup* captive) {
  const bool princess = captive->LeaderIsPrincess();
  Win();
  if (!isAlly) {
    if (!princess) return;  // tied heroes are left alone by enemies
    BattleFx::PlayEffect(BattleFx::kEffectLevelUp, captive->LeaderPosition());
    BattleFx::PlayLevelUp();
    captive->isDead = true;
    if (GroupManager* registry = Registry())
      registry->ManualLose();
    else
      LevelContext::Of(*this).LoseLevel();
    return;
  }
  captive->HideNumber();
  if (captive->helpText) captive->helpText->SetActive(false);
  if (princess) {
    AddAchievement(2);
    BattleFx::PlayEffect(BattleFx::kEffectLevelUp, captive->LeaderPosition());
    BattleFx::PlayLevelUp();
    captive->isDead = true;
    if (Character* p = captive->GetLeader()) p->Win();
    return;
  }
  AddAchievement(1);
  // Captives are not moved across: a copy of this crowd's own template appears where each one
  // stood, and the original is switched off.
  captive->ForEachAlive([this](Character& c) {
    AddHero(&c);
    c.gameObject()->SetActive(false);
  });
  BattleFx::PlayEffect(BattleFx::kEffectLevelUp, LeaderPosition());
  // The whole captive number is added even when the figure limit stopped some copies, so 10
  // rescuing 7 becomes 17. The 0 means no multiplier.
  AddHero(captive->amount, 0);
  captive->isDead = true;
  BattleFx::PlayLevelUp();
}

// ---- defeat ----

void CharacterGroup::Die(CharacterGroup* other) {
  if (isDead2) return;
  // Set at once to block a second defeat, while isDead follows only when DoDie ends. In between,
  // code that reads isDead still finds the crowd in play.
  isDead2 = true;
  StartSequence(DoDie(tk::Ref<CharacterGroup>(other)));
}

tk::Sequence CharacterGroup::DoDie(tk::Ref<CharacterGroup> other) {
  // The beaten crowd goes on fighting during the wait below, so the loss does not show at once.
  Fight();
  // OnRefreshPath tests isDead, which is not set until the end of this sequence, so the connection
  // is cut here to stop a falling crowd from setting off again.
  UnsubscribeRefresh();
  co_await tk::Wait(LeaderIsBoss() || isDragon ? 2.0f : 1.0f);
  HideNumber();
  BattleFx::PlayRandomSfx(*this, BattleFx::kRandomHurt);  // the beaten crowd falls with a thump
  // Tested after the wait, since the winner may have gone by then. A boss absorbs nothing from
  // those it beats, so the figures simply die.
  if (!other || other->LeaderIsBoss()) {
    ForEachAlive([](Character& c) {
      c.Stop2();
      c.Die("default");
    });
  } else {
    // A beaten dragon hurts its winner by its own number; another crowd adds to it. With 8 beaten
    // by 12, the winner ends at 4 after a dragon and at 20 otherwise.
    if (isDragon)
      other->OnExplode(amount);
    else
      other->AddHero(amount, 0);
    // A plain pointer is enough because the sequence does not pause between the test above and
    // this use.
    CharacterGroup* winner = other.get();
    ForEachAlive([winner](Character& c) { c.Kill(winner); });
  }
  isDead = true;
}

// ---- damage, poison, archers ----

void CharacterGroup::OnExplode(int d) {
  BattleFx::PlayRandomSfx(*this, BattleFx::kRandomHurt);
  const int a = amount;
  const int n = total();
  bool survives;
  int from;
  if (d == -1) {
    amount = a / 2;
    // True exactly when the halved number is not zero: a crowd of 10 goes on with 5, a crowd of 1
    // is beaten.
    survives = a >= 2 || a < -1;
    // The front figures up to this index stay. With 5 figures it is 3, so the last two die.
    from = n / 2 + 1;
    if (numberInfo) numberInfo->Refresh(-(a / 2), 0);
  } else {
    amount = a - d;
    survives = amount > 0;
    // About half the figures fall whatever the size of the damage: with 5 figures, indices 2 to 4
    // die. The minimum of 1 spares the leader while the number is above zero.
    from = std::max(1, n / 2);
    if (numberInfo) numberInfo->Refresh(-d, 0);
  }
  // The loop counts up to the n taken above, so it walks a copy that keeps this length even if a
  // death changes the list.
  auto copy = characters;
  if (survives) {
    for (int i = from; i < n; ++i)
      if (copy[i] && !copy[i]->isDead) copy[i]->Die("default");
    return;
  }
  ForEachAlive([](Character& c) { c.Die("default"); });
  HideNumber();
  // Losing free heroes ends the level; tied heroes can be wiped out without that.
  if (isAlly && !isTied) LevelContext::Of(*this).LoseLevel();
  if (!isAlly) BeatenByDamage();
}

void CharacterGroup::BeatenByDamage() {
  // Nobody is left to fight or to finish the walk: out of play, and out of the move (a crowd
  // emptied by a trap on its way would otherwise hold the move open for ever).
  isDead = true;
  isCheckingDistance = false;
  // A standing crowd has no part in the move, so the registry need not hear of it.
  if (!isMoving) return;
  isMoving = false;
  if (GroupManager* registry = Registry()) {
    // Taken off the list before the report, so the registry no longer finds this crowd among those
    // walking.
    std::erase_if(registry->movingGroups, [this](auto& g) { return g.get() == this; });
    registry->OnFinishMoving(this);
  }
}

void CharacterGroup::Explode(int damage, bool explodeImmediately) {
  if (explodeImmediately)
    OnExplode(damage);
  else
    StartSequence(DoExplodeWhenStill(damage));
}

// Looks at isMoving once a frame; a crowd that already stands skips the wait.
tk::Sequence CharacterGroup::DoExplodeWhenStill(int damage) {
  while (isMoving) co_await tk::NextFrame();
  OnExplode(damage);
}

void CharacterGroup::OnPoison(int damage) {
  ForEachAlive([](Character& c) { c.MarkPoison(); });
  BattleFx::PlayRandomSfx(*this, BattleFx::kRandomPoison);
  StartSequence(DoPoison(damage));
}

// The figures are marked as soon as OnPoison is called, but the number falls only after the walk.
// The flag and the damage value are stored first, so they are in place when OnExplode runs.
tk::Sequence CharacterGroup::DoPoison(int damage) {
  while (isMoving) co_await tk::NextFrame();
  isPoison = true;
  poisonDamage = damage;
  OnExplode(damage);
}

void CharacterGroup::OnCured() { StartSequence(DoCured()); }

// Clears the poison marks and the flag; the number lost to the poison is not given back.
tk::Sequence CharacterGroup::DoCured() {
  while (isMoving) co_await tk::NextFrame();
  ForEachAlive([](Character& c) { c.Cure(); });
  Win();
  isPoison = false;
  BattleFx::PlayRandomSfx(*this, BattleFx::kRandomFightWon);
}

// The volley is timed by distance, not by a clock: with the leaders 4 apart at the start, it lands
// when they are 2 apart. The wait also ends if the archers vanish, and the 10 damage is still
// dealt.
tk::Sequence CharacterGroup::DoHitByArcher(tk::Ref<CharacterGroup> other) {
  if (!other || !GetLeader() || !other->GetLeader()) co_return;
  other->DrawBow();
  const float start = Distance(LeaderPosition(), other->LeaderPosition());
  tk::Sequence halfway = WaitFor(
      *this, [this, other, start] { return !other || Distance(LeaderPosition(), other->LeaderPosition()) <= start * 0.5f; },
      kWalkTimeout, "the walk to the archers' range");
  co_await halfway;
  OnExplode(10);
  if (tk::GameObject* arrow = LevelContext::Of(*this).TakeArrow()) {
    tk::Vec2 at = LeaderPosition();
    // Damage has already been applied, so a fallen figure may be in the list. The arrow goes to
    // the first one found, or to the leader if there is none.
    for (auto& c : characters)
      if (c && c->isDead) {
        at = c->transform().position();
        break;
      }
    arrow->transform().SetPosition(at);
    // Stored as an offset from the landing point: archers at (6, 1) and a hit at (2, 1) give (4,
    // 0).
    if (auto* flight = arrow->GetComponent<Arrow>(); flight && other) flight->from = other->LeaderPosition() - at;
    // Switched on last, when its place and its flight offset are set.
    arrow->SetActive(true);
  }
  tk::Sequence met = WaitFor(
      *this, [this, other, start] { return !other || Distance(LeaderPosition(), other->LeaderPosition()) <= start - 0.06f; },
      kWalkTimeout, "the walk to the archers");
  co_await met;
  if (other) other->Fight();
}

// The bars start full. When the walk's contact check ends they are given the outcome worked out
// from both numbers, and the sequence passes on to DoEndDuel.
tk::Sequence CharacterGroup::DoWaitForBoss(tk::Ref<CharacterGroup> boss) {
  if (!boss) co_return;
  HideNumber();
  boss->HideNumber();
  LevelContext::Of(*this).SetHP(amount, amount, 2, false, 0, 1);
  LevelContext::Of(*this).SetHP(boss->amount, boss->amount, 3, false, 0, 1);
  while (isCheckingDistance) co_await tk::NextFrame();
  if (!boss) co_return;
  // Read after the walk, because damage on the way can change either number.
  const int b = boss->amount;
  const bool heroesLose = amount < b;
  // The loser's bar is given 0 and the winner's the difference: 30 against a boss of 50 gives 0
  // and 20, 50 against 30 gives 20 and 0, and equal numbers give 0 for both.
  LevelContext::Of(*this).SetHP(amount, amount, 2, true, heroesLose ? 0 : amount - b, 0);
  LevelContext::Of(*this).SetHP(b, b, 3, true, heroesLose ? b - amount : 0, 0);
  co_await DoEndDuel(boss);
}

tk::Sequence CharacterGroup::DoEndDuel(tk::Ref<CharacterGroup> boss) {
  // 1. The duel lasts until one side is beaten (the boss is marked dead when its defeat ends).
  tk::Sequence beaten = WaitFor(*this, [this, boss] { return !boss || boss->isDead || isDead2; }, kDuelTimeout, "the duel's end");
  // The boss's isDead comes at the end of DoDie, after its number has been handed over, so the
  // badge refreshed below already includes it. This crowd's own defeat is noticed earlier, through
  // isDead2.
  co_await beaten;
  // 2. The fight resolution decides whether the level ends; give it a moment.
  co_await tk::Wait(kDuelSettle);
  if (LevelContext::Of(*this).LevelEnded()) co_return;  // the result screen follows; badges stay hidden
  // 3. The bars go; a surviving crowd shows its number again (the boss's power absorbed).
  LevelContext::Of(*this).HideHP();
  if (!isDead2 && numberInfo) {
    numberInfo->Show();
    numberInfo->Refresh(0, 0);
  }
}

void CharacterGroup::Fight(int totalPower, std::vector<tk::Ref<CharacterGroup>> others, CharacterGroup* other) {
  (void)others;
  (void)other;
  if (totalPower >= 0) return;
  UnsubscribeRefresh();
  isDead = true;
}

tk::Sequence CharacterGroup::StartFight(tk::Ref<CharacterGroup> other) {
  (void)other;
  co_await tk::NextFrame();
  Fight();
  co_await tk::Wait(1.0f);
}

// ---- movement ----

void CharacterGroup::OnRefreshPath() {
  if (isTied || isDead) return;
  Character* leader = GetLeader();
  GroupManager* gm = Registry();
  if (!leader || !gm) return;
  IPathPlanner* planner = LevelContext::PlannerOf(*this);
  // The grid is brought up to date before the reachability tests, which all rely on it.
  if (planner) planner->Refresh();
  enemyGroups.clear();
  allyGroups.clear();
  const tk::Vec2 from = LeaderPosition();
  auto reachable = [&](tk::Vec2 to) {
    // Without a planner this stays false, so no crowd counts as reachable.
    bool found = false;
    if (planner) planner->FindPath(from, to, found);
    return found;
  };
  auto groups = gm->GetGroups();  // planning may not change the registry, but stay safe
  for (auto& ref : groups) {
    CharacterGroup* g = ref.get();
    // The first side test makes enemy crowds ignore each other; leaderless crowds are dropped so
    // that the target choice below can use GetLeader without a check.
    if (!g || (!g->isAlly && !isAlly) || g == this || g->isDead || !g->GetLeader()) continue;
    if (!reachable(g->LeaderPosition())) continue;
    if (g->isAlly != isAlly) {
      // Heroes go for free enemies. Enemies go for free heroes and also for a chest or the
      // princess, tied or not, but not for shields.
      bool add = !g->isTied && !g->IsPickup();
      if (!isAlly && (g->isChest || g->LeaderIsPrincess())) add = true;
      if (add) enemyGroups.emplace_back(g);
    } else if (g->isTied || g->IsPickup()) {
      allyGroups.emplace_back(g);
    }
  }
  PlanCollectables(reachable);
  // Enemies come first, then captives and pickups, then collectables. Within a list the first
  // entry is taken, which follows registry order and not distance.
  if (!enemyGroups.empty())
    target = enemyGroups[0]->GetLeader()->gameObject();
  else if (!allyGroups.empty())
    target = allyGroups[0]->GetLeader()->gameObject();
  else if (!collectables.empty()) {
    target = collectables[0]->gameObject();
    leader->isFight = false;  // arriving at a pickup is not a fight
  }
  if (!target || IsPickup()) {
    // An enemy crowd with nowhere to go leaves the registry's moving list alone.
    if (IsHeroGroup()) gm->ClearMovingGroup();
    return;
  }
  bool found = false;
  std::vector<tk::Vec2> points = planner ? planner->FindPath(from, target->transform().position(), found)
                                         : std::vector<tk::Vec2>{};
  if (found) {
    // Set even when canMove is false, so a dragon stands still but still notices crowds that come
    // within range.
    isCheckingDistance = true;
    isMoving = canMove;
    gm->AddToMovingGroup(this);
    if (canMove) {
      leader->FollowPoint(points, target.get());
      // Only the leader gets the path; the others follow the leader.
      for (size_t i = 1; i < characters.size(); ++i)
        if (characters[i]) characters[i]->FollowPoint(leader);
      for (auto& e : enemyGroups)
        if (e && e->LeaderIsBoss()) {
          StartSequence(DoWaitForBoss(e));
          break;
        }
    }
  }
  // The choice above assigns target only when a list has an entry, so an old value left here would
  // send the crowd back to its last destination.
  target = nullptr;
}

void CharacterGroup::Update() {
  if (isDead || !isCheckingDistance || !scene()) return;
  // Counts down only while a check is active. With the default of 0.5 the first test comes half a
  // second into the first walk, later ones every 0.1 s.
  checkDistanceTimer -= scene()->time().deltaTime;
  if (checkDistanceTimer > 0) return;
  checkDistanceTimer = 0.1f;
  CheckContact();
}

void CharacterGroup::CheckContact() {
  const tk::Vec2 here = LeaderPosition();
  auto firstClose = [&](const std::vector<tk::Ref<CharacterGroup>>& list) -> CharacterGroup* {
    for (auto& g : list)
      if (g && !g->isDead && g->GetLeader() && Distance(here, g->LeaderPosition()) < range) return g.get();
    return nullptr;
  };
  CharacterGroup* met = firstClose(enemyGroups);
  if (CharacterGroup* ally = firstClose(allyGroups)) met = ally;  // captives and pickups come first
  if (met) {
    // Cleared before the meeting is handled, so the same contact is not raised twice; this also
    // ends the wait in DoWaitForBoss.
    isCheckingDistance = false;
    OnCollide(met);
  }
  // Tried even when a crowd was met in the same check.
  if (CheckCollectables()) isCheckingDistance = false;
}

void CharacterGroup::OnFinishMoving(bool isFight) {
  for (auto& c : characters)
    if (c && !c->isDead && c->isFollowing) return;  // the last figure to stop calls again
  // Reached once no living figure is still following; earlier calls return above.
  if (isFight) Fight();
  // Poison, cures and delayed damage wait for this flag, so clearing it lets them go ahead.
  isMoving = false;
  if (onGroupFinishedMoving) onGroupFinishedMoving(this);
  if (GroupManager* registry = Registry()) registry->OnFinishMoving(this);
}

void CharacterGroup::MoveToClosestPlatform(std::function<void()> callback) {
  Character* leader = GetLeader();
  if (!leader) return;
  auto pos = LevelContext::Of(*this).NearestPlatform(leader->transform().position());
  // With no leader or no platform nobody moves and the callback is not called, so a caller must
  // not count on it.
  if (!pos) return;
  tk::Ref<CharacterGroup> self(this);
  leader->MoveToPosition(*pos, 1.4f, [self, callback](bool) {
    // The crowd may be gone by the time the leader arrives; the callback is dropped then too.
    if (!self) return;
    for (size_t i = 1; i < self->characters.size(); ++i) {
      Character* c = self->characters[i].get();
      if (!c) continue;
      // Followers are released by hand here, since the leader's arrival is what ends their walk.
      c->isFollowing = false;
      c->Idle();
    }
    if (Character* l = self->GetLeader()) l->Idle();
    if (callback) callback();
  }, 0.03f);
  for (size_t i = 1; i < characters.size(); ++i)
    if (characters[i]) characters[i]->FollowPoint(leader);
}

// ---- group-wide actions ----

void CharacterGroup::Fight() { ForEachAlive([](Character& c) { c.Fight(); }); }
void CharacterGroup::Win() { ForEachAlive([](Character& c) { c.Win(); }); }
void CharacterGroup::DrawBow() { ForEachAlive([](Character& c) { c.DrawBow(); }); }
void CharacterGroup::Shock() { ForEachAlive([](Character& c) { c.Shock(); }); }
void CharacterGroup::Joy() { ForEachAlive([](Character& c) { c.Joy(); }); }
void CharacterGroup::Lose() { ForEachAlive([](Character& c) { c.Lose(); }); }
// Acts on the figures alone and sets neither isDead nor isDead2 itself, unlike the overload that
// takes a winner.
void CharacterGroup::Die() { ForEachAlive([](Character& c) { c.Die("default"); }); }
