// The per-level registry of crowds. Every CharacterGroup registers with it one frame after it
// starts. It holds the groups of the current move; when the last of them has stopped it resolves
// the fight (the stronger side's power wins and absorbs the losers, a draw kills both), decides
// from all groups whether the level is won, lost or goes on, and hands input back to the player
// (canDrag, GameController::canDrawPin). It owns the path-planning and end-of-move events and
// the level's pools of group sounds.
// One per play (a scene component of the level asset, copied per play): what the play contains
// reaches it through the play's level context (LevelContext::Groups); there is no static
// instance, so a retried play's old sequences never reach the new registry. The events are emptied when it starts.
#pragma once
#include <string>
#include <vector>

#include "battle/LevelKind.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"

class CharacterGroup;
class CollectableObject;
class RouteStop;

class GroupManager : public tk::Component {
  TK_COMPONENT(GroupManager, tk::Component)
 public:
  enum class SFXType { Battle = 0, Win = 1, Start = 2, Hurt = 3, Poison = 4, FightWon = 5 };

  // Path planning: every group of this play that is not a pickup plans its path (subscribers only
  // groups). Each play's registry has its own: a replaced play's pieces never hear the new one.
  tk::Signal<> onRefreshPath;
  // The end of a move in this play (weapons, portals, traps listen; they reach the registry
  // through their play's level context).
  tk::Signal<> onFinished;

  std::vector<tk::Ref<CharacterGroup>> groups;  // registration order; beaten enemies leave it
  std::vector<tk::Ref<CharacterGroup>> movingGroups;
  // Weapons and other pickups that hero crowds collect on contact (registration order).
  std::vector<tk::Ref<CollectableObject>> collectables;
  tk::Ref<CharacterGroup> heroGroup;  // the last registered untied ally
  std::vector<tk::Ref<tk::GameObject>> tutObjs;
  bool canDrag = true;
  // Sound pools: clip names of the sound table.
  std::vector<std::string> fightSFXs, winSFXs, startSFXs, poisonSFXs, hurtSFXs, fightWinSFXs;
  bool isFinal = false;
  bool byPassRecheck = false;

  // Appends `group`; its id becomes its index. Called by the group's set-up.
  void Register(CharacterGroup* group);
  std::vector<tk::Ref<CharacterGroup>>& GetGroups() { return groups; }
  // Appends a collectable (its Init, one frame after it starts).
  void Register(CollectableObject* collectable);
  // The group whose leader is nearest to `pos` and closer than 0.5; null when none is.
  CharacterGroup* FindNearest(tk::Vec2 pos) const;
  bool isMoving() const { return !movingGroups.empty(); }
  void AddToMovingGroup(CharacterGroup* group);
  void ClearMovingGroup() { movingGroups.clear(); }
  // Rebuilds the navigation grid and plans every group's path (pins and hooks, after a change).
  void OnRefresh();
  // Plans every group's path and closes or opens input by whether anyone set off.
  void DelayRefresh();
  // Route move: the crowd on `from` walks to `to`; the crowd there joins the move. Sending the
  // heroes to an empty used-up platform loses the level at once (the walk still runs). A boss
  // there stages a duel. Called by platforms on a tap; main thread.
  void MoveToPlatform(RouteStop* from, RouteStop* to);
  // One clip drawn from the pool of `type`, at volume 1; an empty pool plays nothing.
  void PlayRandomSFX(SFXType type);
  // A group has finished its move: once no moving group walks, the fight is resolved.
  void OnFinishMoving(CharacterGroup* group);
  void HideAllNumber();
  // Every ally still in play plans its path again.
  void ReCheckPath();
  // The win check of grid levels by the kind of level's rule: loses when the rule says lost,
  // finishes when it says won (or when isBossDead). True when the level was finished.
  bool CheckWin(bool isBossDead);
  // The level ends at once: won (a chest opened) / lost (a princess or chest taken).
  void ManualWin();
  void ManualLose();

  void Awake() override;
  void Start() override;

 private:
  tk::Sequence DoFinishMoving(tk::Ref<CharacterGroup> group);
  // The route levels. end of a resolution.
  void FinishRoute(std::vector<tk::Ref<CharacterGroup>>& wonGroups, bool isBossDead);
  std::vector<std::string>* Pool(SFXType type);
  // The kind of level's win rule over the registered crowds.
  LevelKind::Outcome Judge();
  // Fills every empty sound pool from the sound table's crowd sounds (at Start).
  void FillSoundPools();
  // Whether an enemy crowd is neither dead nor being beaten.
  bool AnyEnemyStanding() const;
};

TK_ENUM(GroupManager::SFXType, "Battle", "Win", "Start", "Hurt", "Poison", "FightWon")
