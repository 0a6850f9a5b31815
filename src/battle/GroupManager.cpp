/*
 * Keeps the crowds of one play and turns their moves into fights and results. Crowds register
 * after Start has emptied the list. A move fills movingGroups; when the last crowd in it stops,
 * OnFinishMoving starts the DoFinishMoving sequence. That compares the two sides' power, waits for
 * defeats to end, and passes the result to FinishRoute or CheckWin, both of which ask Judge. The
 * sequence spans many frames and shares movingGroups, canDrag, isFinal and byPassRecheck with the
 * other methods, so a change to one of these has to be followed through all its steps.
 */
#include "battle/GroupManager.h"

#include <algorithm>

#include "battle/LevelContext.h"
#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/CollectableObject.h"
#include "battle/IPathPlanner.h"
#include "battle/WaitFor.h"
#include "battle/RouteStop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "presentation/camera/CameraShake.h"

TK_REGISTER_COMPONENT(GroupManager) {
  t.Field("groups", &GroupManager::groups).Field("movingGroups", &GroupManager::movingGroups);
  t.Field("heroGroup", &GroupManager::heroGroup).Field("tutObjs", &GroupManager::tutObjs);
  t.Field("canDrag", &GroupManager::canDrag);
  t.Field("fightSFXs", &GroupManager::fightSFXs).Field("winSFXs", &GroupManager::winSFXs);
  t.Field("startSFXs", &GroupManager::startSFXs).Field("poisonSFXs", &GroupManager::poisonSFXs);
  t.Field("hurtSFXs", &GroupManager::hurtSFXs).Field("fightWinSFXs", &GroupManager::fightWinSFXs);
  t.Field("isFinal", &GroupManager::isFinal).Field("byPassRecheck", &GroupManager::byPassRecheck);
  t.Op("OnRefresh", &GroupManager::OnRefresh).Op("DelayRefresh", &GroupManager::DelayRefresh);
  t.Op("PlayRandomSFX", &GroupManager::PlayRandomSFX).Op("HideAllNumber", &GroupManager::HideAllNumber);
  t.Op("ReCheckPath", &GroupManager::ReCheckPath).Op("CheckWin", &GroupManager::CheckWin);
  t.Op("ManualWin", &GroupManager::ManualWin).Op("ManualLose", &GroupManager::ManualLose);
  t.Op("ClearMovingGroup", &GroupManager::ClearMovingGroup).Op("MoveToPlatform", &GroupManager::MoveToPlatform);
}

void GroupManager::Awake() {
  // Publishes this registry in the level context, through which the rest of the play reaches it.
  if (LevelContext* level = LevelContext::Find(*this)) level->SetGroups(this);
}

void GroupManager::Start() {
  FillSoundPools();
  // Drops entries that came with the level asset. Crowds must register after this, or they would
  // be lost here.
  groups.clear();
}

void GroupManager::Register(CharacterGroup* group) {
  if (!group) return;
  groups.emplace_back(group);
  // The id is the index at the time of registration. Beaten enemies are erased from the list later
  // and the rest are not renumbered.
  group->id = static_cast<int>(groups.size()) - 1;
  if (group->isAlly && !group->isTied) heroGroup = group;
}

void GroupManager::Register(CollectableObject* collectable) {
  if (collectable) collectables.emplace_back(collectable);
}

CharacterGroup* GroupManager::FindNearest(tk::Vec2 pos) const {
  CharacterGroup* best = nullptr;
  // The search radius doubles as the first best distance. The comparison is strict, so a leader
  // exactly 0.5 away is not found, and of two equally near the earlier registered wins.
  float bestDistance = 0.5f;
  for (auto& g : groups) {
    if (!g || !g->GetLeader()) continue;
    float d = (g->LeaderPosition() - pos).Length();
    if (d < bestDistance) best = g.get(), bestDistance = d;
  }
  return best;
}

void GroupManager::AddToMovingGroup(CharacterGroup* group) {
  if (!group) return;
  // A crowd listed twice would have its power counted twice and would be told to fight or die
  // twice.
  if (std::none_of(movingGroups.begin(), movingGroups.end(), [&](auto& g) { return g.get() == group; }))
    movingGroups.emplace_back(group);
}

void GroupManager::OnRefresh() {
  // The planner is refreshed before the crowds plan, otherwise they would plan on the old grid.
  if (IPathPlanner* planner = LevelContext::PlannerOf(*this)) planner->Refresh();
  DelayRefresh();
}

void GroupManager::DelayRefresh() {
  // Raised before movingGroups is read: a crowd that sets off has to join the list during this
  // call for input to be closed below.
  onRefreshPath.Raise();
  for (auto& o : tutObjs)
    if (o) o->SetActive(false);
  if (!movingGroups.empty()) {
    canDrag = false;
    LevelContext::Of(*this).SetCanDrawPin(false);
    PlayRandomSFX(SFXType::Start);
  } else {
    LevelContext::Of(*this).SetCanDrawPin(true);
    canDrag = true;
  }
}

void GroupManager::FillSoundPools() {
  // In SFXType order.
  static const char* const kKinds[] = {"Battle", "Win", "Start", "Hurt", "Poison", "FightWon"};
  // The index is cast to SFXType, so a new sound type needs its name at the same position in
  // kKinds and a case in Pool.
  for (int i = 0; i < int(std::size(kKinds)); ++i) {
    const char* kind = kKinds[i];
    std::vector<std::string>* pool = Pool(SFXType(i));
    if (!pool || !pool->empty()) continue;  // a level's own sounds stay
    *pool = BattleFx::CrowdSounds(kind);
    if (pool->empty()) tk::Log::Warn("battle", std::string("no crowd sounds of kind ") + kind);
  }
}

std::vector<std::string>* GroupManager::Pool(SFXType type) {
  switch (type) {
    case SFXType::Battle: return &fightSFXs;
    case SFXType::Win: return &winSFXs;
    case SFXType::Start: return &startSFXs;
    case SFXType::Hurt: return &hurtSFXs;
    case SFXType::Poison: return &poisonSFXs;
    case SFXType::FightWon: return &fightWinSFXs;
  }
  return nullptr;
}

void GroupManager::PlayRandomSFX(SFXType type) {
  std::vector<std::string>* pool = Pool(type);
  if (!pool || pool->empty()) return;
  // The upper bound is exclusive: a pool of 3 clips gives index 0, 1 or 2. The empty pool has
  // already returned above.
  const std::string& clip = (*pool)[tk::Random::Global().Range(0, static_cast<int>(pool->size()))];
  BattleFx::PlayClip(clip, 1, 0);  // an empty name plays nothing
}

// Call it after the crowd's isMoving has been cleared. With three crowds walking, the first two
// calls return in the loop and the third starts the one resolution.
void GroupManager::OnFinishMoving(CharacterGroup* group) {
  if (movingGroups.empty()) return;
  for (auto& g : movingGroups)
    if (g && g->isMoving) return;
  StartSequence(DoFinishMoving(tk::Ref<CharacterGroup>(group)));
}

void GroupManager::MoveToPlatform(RouteStop* from, RouteStop* to) {
  CharacterGroup* walker = from ? from->GetGroup() : nullptr;
  if (!walker || !to) {
    tk::Log::Warn("battle", "a route move without a crowd or a destination");
    return;
  }
  // 1. The walk starts; the move is this crowd's.
  PlayRandomSFX(SFXType::Start);
  walker->Attack(to);
  movingGroups.clear();
  AddToMovingGroup(walker);
  // 2. A dead end loses at once; a crowd standing there takes part.
  CharacterGroup* there = to->GetGroup();
  // There is no return here: the level is lost at once, but the walk already started goes on.
  if (!there && !to->HasOtherOccupant() && to->TravelsLeft() <= 0) {
    LevelContext::Of(*this).LoseLevel();
  } else if (!to->HasOtherOccupant() && there && !there->isTied && !there->IsPickup()) {
    // A tied crowd or a pickup is not added, so its power does not enter the fight.
    AddToMovingGroup(there);
  }
  // 3-4. A boss or a princess draws the camera; a boss stages the duel.
  auto zoom = [to] {
    if (CameraShake::Instance) CameraShake::Instance->ZoomIn(to->GetPos(), 3.5f);
  };
  if (there && there->LeaderIsBoss()) {
    // Makes DoFinishMoving wait before it compares powers, until the flag is cleared again.
    isFinal = true;
    zoom();
    // Each side keeps to the side it comes from. Walking from x = 4 to x = 1, the boss takes the
    // left place and the walker the right one.
    if (to->GetPos().x < from->GetPos().x) {
      there->MoveToLeftPlatform(to);
      walker->MoveToRightPlatform(to);
    } else {
      there->MoveToRightPlatform(to);
      walker->MoveToLeftPlatform(to);
    }
  }
  if (there && there->LeaderIsPrincess()) zoom();
}

bool GroupManager::AnyEnemyStanding() const {
  return std::any_of(groups.begin(), groups.end(), [](const tk::Ref<CharacterGroup>& g) {
    return g && !g->isAlly && !g->isDead && !g->isDead2;
  });
}

void GroupManager::HideAllNumber() {
  for (auto& g : groups)
    if (g) g->HideNumber();
}

void GroupManager::ReCheckPath() {
  // Iterates over a copy, so that a crowd which changes the list while it plans cannot invalidate
  // the loop.
  auto copy = groups;
  for (auto& g : copy)
    if (g && g->isAlly && !g->isDead) g->OnRefreshPath();
}

LevelKind::Outcome GroupManager::Judge() {
  const LevelKind* kind = LevelContext::Of(*this).Kind();
  if (kind) return kind->Judge(groups);
  tk::Log::Error("battle", "no kind of level to judge the move by");
  // Without a kind there is no rule to apply, so the level is neither won nor lost.
  return LevelKind::Outcome::GoesOn;
}

bool GroupManager::CheckWin(bool isBossDead) {
  const LevelKind::Outcome outcome = Judge();
  if (outcome == LevelKind::Outcome::Lost) {
    LevelContext::Of(*this).LoseLevel();
    HideAllNumber();
  }
  if (outcome != LevelKind::Outcome::Won && !isBossDead) {
    PlayRandomSFX(SFXType::FightWon);
    return false;
  }
  HideAllNumber();
  PlayRandomSFX(SFXType::Win);
  LevelContext::Of(*this).FinishLevel();
  return true;
}

// Ends the level without asking Judge, so the kind of level's rule has no say.
void GroupManager::ManualWin() {
  HideAllNumber();
  PlayRandomSFX(SFXType::Win);
  LevelContext::Of(*this).FinishLevel();
}

void GroupManager::ManualLose() {
  LevelContext::Of(*this).LoseLevel();
  HideAllNumber();
}

tk::Sequence GroupManager::DoFinishMoving(tk::Ref<CharacterGroup> group) {
  (void)group;
  using Groups = std::vector<tk::Ref<CharacterGroup>>;
  Groups enemyGroups, allyGroups, defeatedGroups, wonGroups;
  // checkFinish ends the goal loop; isBossDead means the goal has fallen, for a princess or dragon
  // level too; check remembers that CheckWin finished the level.
  bool checkFinish = false, isBossDead = false, check = false;

  // 1. A boss duel still being staged holds the resolution back.
  tk::Sequence staged = WaitFor(*this, [this] { return !isFinal; }, 30.0f, "the boss duel to be staged");
  co_await staged;

  // 2. Each side's power.
  const Groups moving = movingGroups;
  // The totals and step 3 use the copy above, so the set of fighters stays fixed even if
  // movingGroups changes while they fight or die.
  int allyTotal = 0, enemyTotal = 0;
  for (auto& g : moving) {
    if (!g) continue;
    (g->isAlly ? allyGroups : enemyGroups).push_back(g);
    (g->isAlly ? allyTotal : enemyTotal) += g->FightingPower();
  }
  // No battle sound when the enemies bring no power, as on a move that met nobody.
  if (enemyTotal != 0) PlayRandomSFX(SFXType::Battle);

  // 3. The stronger side wins; with negative amounts the stronger side may be empty, and then
  // nobody absorbs the losers.
  if (enemyTotal < allyTotal) {
    // With no ally moving and an enemy of -3, 0 beats -3: the allies win, yet there is no winner
    // to name and Die receives null.
    CharacterGroup* winner = allyGroups.empty() ? nullptr : allyGroups[0].get();
    for (auto& e : enemyGroups) {
      e->Die(winner);
      // Beaten enemies leave the registry at once, so Judge and the scans below see only the
      // others. defeatedGroups keeps them for the wait in step 4.
      std::erase_if(groups, [&](auto& g) { return g.get() == e.get(); });
      defeatedGroups.push_back(e);
    }
    for (auto& a : allyGroups) a->Fight(), wonGroups.push_back(a);
  } else if (allyTotal < enemyTotal) {
    CharacterGroup* winner = enemyGroups.empty() ? nullptr : enemyGroups[0].get();
    for (auto& e : enemyGroups) e->Fight(), wonGroups.push_back(e);
    // Beaten allies stay registered, so later scans of groups still find them with isDead set.
    for (auto& a : allyGroups) a->Die(winner), defeatedGroups.push_back(a);
  } else {
    // Equal totals, such as 5 against 5, kill both sides. wonGroups stays empty, which later means
    // nobody cheers or walks back.
    for (auto& g : moving)
      if (g) g->Die(nullptr), defeatedGroups.push_back(g);
  }

  // 4. The goal check by kind of level, until it holds.
  const LevelContext::Flags kind = LevelContext::Of(*this).LevelFlags();
  do {
    // Reset on each pass, or the loop could not end after a false result. Only the boss branch
    // sets it to false, so other levels go through once.
    checkFinish = true;
    if (kind.isBossLevel) {
      // Beaten groups are marked dead when their defeat ends: this waits for them.
      for (auto& d : defeatedGroups) {
        if (!d) continue;
        if (d->LeaderIsBoss() && d->isDead) {
          // The fallen boss takes the level only when it was the last enemy standing: a room
          // still closed behind a pin (a dragon after the boss) has to be won too.
          checkFinish = true;
          // A boss beaten by the allies has already left groups, so this asks about the remaining
          // enemies. If one still stands, the wait ends but the win is left to Judge.
          isBossDead = !AnyEnemyStanding();
          break;
        }
        if (!d->isDead) {
          checkFinish = false;
          break;
        }
      }
    } else if (kind.isPrincess) {
      // Gives the defeat time to end, since the test below needs isDead and that is set only then.
      co_await tk::Wait(0.5f);
      for (auto& g : groups)
        if (g && g->LeaderIsPrincess() && g->isDead) checkFinish = isBossDead = true;
    } else if (kind.isDragonLevel) {
      co_await tk::Wait(0.5f);
      // A dragon beaten in step 3 is no longer in groups, so finding none counts as its death.
      bool dragonAlive = std::any_of(groups.begin(), groups.end(), [](auto& g) { return g && g->isDragon && !g->isDead; });
      if (!dragonAlive) checkFinish = isBossDead = true;
    }
    // Hands the frame back so that defeats can progress; without it the loop would spin on the
    // same unchanged state.
    co_await tk::NextFrame();
  } while (!checkFinish);

  // 5. The move is over; how it ends is the kind of level's answer.
  movingGroups.clear();
  const LevelKind* levelKind = LevelContext::Of(*this).Kind();
  const LevelKind::MoveEnd end = levelKind ? levelKind->HowMoveEnds() : LevelKind::MoveEnd::Nothing;
  if (end == LevelKind::MoveEnd::RouteFinish) {
    // Looks in enemyGroups, because a beaten dragon has left groups. A fight with a dragon pauses
    // 2 seconds instead of 1.
    bool dragon = std::any_of(enemyGroups.begin(), enemyGroups.end(), [](auto& g) { return g && g->isDragon; });
    co_await tk::Wait(dragon ? 2.0f : 1.0f);
    FinishRoute(wonGroups, isBossDead);
    co_return;
  }
  if (end != LevelKind::MoveEnd::GridCheck) {
    byPassRecheck = false;
    co_return;
  }
  co_await tk::Wait(1.0f);

  // 6. Grid levels: the winners cheer and everyone plans again.
  for (auto& w : wonGroups) {
    if (!w) continue;
    w->Win();
    BattleFx::PlayEffect(BattleFx::kEffectFightWon, w->LeaderPosition());
  }
  // An ally may set off again from this call. The pause after it lets such a move show up in
  // movingGroups before step 7 looks.
  if (!LevelContext::Of(*this).IsLevelDone()) ReCheckPath();
  co_await tk::Wait(0.8f);

  // 7. A new move has started, or the level is decided.
  if (!movingGroups.empty()) {
    // The list was emptied in step 5, so its content belongs to a newer move. This sequence stops
    // without reopening input in the middle of it.
    byPassRecheck = false;
    co_return;
  }
  if (CheckWin(isBossDead)) {
    check = true;
    for (auto& w : wonGroups)
      if (w) w->Joy();
  } else if (!LevelContext::Of(*this).IsLevelDone() && LevelContext::Of(*this).IsBlockMode()) {
    for (auto& w : wonGroups)
      if (w) w->MoveToClosestPlatform(nullptr);
  }

  // 8. The first winner walks back.
  if (wonGroups.empty()) co_return;
  tk::Ref<CharacterGroup> first = wonGroups[0];
  // The condition also holds when the crowd is gone, so a removed winner does not stall the
  // sequence.
  tk::Sequence back = WaitFor(*this, [first] { return !first || !first->isMoving; }, 15.0f, "the winners' walk back");
  co_await back;
  co_await tk::Wait(0.4f);

  // 9-10. Input back to the player.
  onFinished.Raise();
  canDrag = true;
  // After a move that did not win the level, the first tutorial object gives way to the second;
  // with fewer than two there is no next step.
  if (!check && tutObjs.size() >= 2) {
    if (tutObjs[0]) tutObjs[0]->SetActive(false);
    if (tutObjs[1]) tutObjs[1]->SetActive(true);
  }
  co_await tk::Wait(0.3f);
  // Drawing pins is allowed 0.3 seconds later than dragging, which was opened above.
  LevelContext::Of(*this).SetCanDrawPin(true);
  byPassRecheck = false;
}

void GroupManager::FinishRoute(std::vector<tk::Ref<CharacterGroup>>& wonGroups, bool isBossDead) {
  for (auto& w : wonGroups) {
    if (!w) continue;
    w->Win();
    BattleFx::PlayEffect(BattleFx::kEffectFightWon, w->LeaderPosition());
  }
  const LevelKind::Outcome outcome = Judge();
  if (outcome == LevelKind::Outcome::Lost) {
    LevelContext::Of(*this).LoseLevel();
    HideAllNumber();
  }
  const bool won = outcome == LevelKind::Outcome::Won;
  onFinished.Raise();
  // A fallen goal finishes the level even if the rule alone would let it go on.
  if (won || isBossDead) {
    PlayRandomSFX(SFXType::Win);
    LevelContext::Of(*this).PlatformCheckFlag();
    LevelContext::Of(*this).FinishLevel();
    HideAllNumber();
    for (auto& w : wonGroups)
      if (w) w->Joy();
  } else {
    bool allyWon = false;
    for (auto& w : wonGroups) {
      if (!w) continue;
      w->MoveToClosestPlatform(nullptr);
      allyWon = allyWon || w->isAlly;
    }
    // Only a surviving ally crowd brings the sound and the hero recheck. After a draw wonGroups is
    // empty, so neither happens.
    if (allyWon) {
      PlayRandomSFX(SFXType::FightWon);
      if (!byPassRecheck) LevelContext::Of(*this).PlatformRecheckHero();
    }
  }
  // The bypass lasts for one move; left set, it would suppress the next recheck as well.
  byPassRecheck = false;
}
