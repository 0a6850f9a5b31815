// A crowd: the parent of its figures (the first is the leader) carrying the crowd's number,
// `amount`, shown on its badge. It sets itself up one frame after it starts (sides, pickups,
// captives, dragons; it registers with the registry), fights and absorbs beaten crowds, takes
// shields, opens chests, rescues captives, suffers damage, halving, poison and archer volleys,
// and moves: on the registry's path-planning event it plans a path on the navigation grid to its
// target and walks there, checking for contact every 0.1 s.
// Owned by its object; figures, the badge and the registry reach it through Ref<CharacterGroup>.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class Character;
class IFloor;
class NumberInfo;
class PortalEnemy;
class CollectableObject;
class RouteStop;

class GroupManager;
class CharacterGroup : public tk::Component {
  TK_COMPONENT(CharacterGroup, tk::Component)
 public:
  int id = 0;
  int amount = 0;
  int collisionGroup_ = 0;  // assigned on first use
  int shieldLevel = 0;
  int attackPower = 1;
  tk::Ref<tk::GameObject> characterTemplate;
  std::vector<tk::Ref<Character>> characters;  // hierarchy order; [0] is the leader
  tk::Ref<tk::GameObject> target;               // walking destination of the last plan
  bool isAlly = false;
  bool isMoving = false;
  bool isTied = false;
  bool isDead = false;
  bool isShield = false;
  bool isCastle = false;
  bool canMove = true;
  bool isPoison = false;
  bool isDragon = false;
  bool isChest = false;
  int poisonDamage = 0;
  float range = 0.5f;
  tk::Ref<NumberInfo> numberInfo;
  tk::Ref<tk::GameObject> helpText;
  std::vector<tk::Ref<CharacterGroup>> enemyGroups;
  std::vector<tk::Ref<CharacterGroup>> allyGroups;
  // Collectables the last path planning found reachable (hero crowds on grid levels).
  std::vector<tk::Ref<CollectableObject>> collectables;
  bool isPinDraw = false;
  float checkDistanceTimer = 0.5f;
  bool isCheckingDistance = false;
  bool isDead2 = false;
  std::vector<tk::Ref<Character>> otherCharacters;
  tk::Ref<CharacterGroup> bossGroup;
  // The castle floor this crowd stands on (an IFloor; castle levels only).
  tk::Ref<tk::Component> connectedFloor;
  tk::Ref<PortalEnemy> portalEnemy;  // the portal feeding this group, until heroes break it

  // Told when the last walking figure of this group has stopped, besides the registry.
  static inline std::function<void(CharacterGroup*)> onGroupFinishedMoving;

  // ---- derived values ----
  // Figures, dead ones included.
  int total() const { return static_cast<int>(characters.size()); }
  std::vector<tk::Ref<Character>>& GetList() { return characters; }
  Character* GetLeader() const;
  int GetPower() const { return attackPower >= 2 ? attackPower - 1 : 0; }
  // amount × (GetPower() + 1): what the group brings to a fight.
  int FightingPower() const { return amount * (GetPower() + 1); }
  // Sides: a hero group is an ally that is neither tied, shield nor chest; a pickup is a shield
  // or a chest. The leader tests read false for a group without figures.
  bool IsHeroGroup() const { return isAlly && !isTied && !isShield && !isChest; }
  bool IsPickup() const { return isShield || isChest; }
  bool LeaderIsBoss() const;
  bool LeaderIsPrincess() const;
  // The crowd registry of this crowd's play (through its level context); null outside a play.
  GroupManager* Registry() const;
  bool LeaderIsArcher() const;
  tk::Vec2 LeaderPosition() const;

  // ---- numbers and figures ----
  // amount += total; the badge shows the change (with the multiplier mark when multiply ≥ 2).
  void AddHero(int total, int multiply);
  // Copies the template under this group at `pos`, appends and switches it on. Null without a
  // template.
  Character* AddHero(tk::Vec2 pos);
  // Adds a copy of the template at `other`'s place while the group has four figures or fewer.
  void AddHero(Character* other);
  // Removes `character` from the list (the figure itself is untouched).
  void RemoveHero(Character* character);
  void HideNumber();

  // ---- meetings and outcomes ----
  // This group has reached `other`: every alive figure stops; a shield, a chest or a captive
  // acts at once. Main thread, after set-up.
  void OnCollide(CharacterGroup* other);
  // This group lost to `other` (null: a draw, or nobody absorbs). Once per group: the figures
  // die or are taken over 1 s later (2 s for bosses and dragons), then isDead is set.
  void Die(CharacterGroup* other);
  // Damage d (−1 halves): the number falls, the back figures die; a beaten hero side loses.
  void OnExplode(int damage);
  // The same, at once or once the group stands still.
  void Explode(int damage, bool explodeImmediately);
  // Poisons the figures; once the group stands, poisonDamage = d and the damage applies.
  void OnPoison(int damage);
  // Once the group stands, the figures are cured and cheer.
  void OnCured();
  // When `total` is negative, leaves the path-planning event and sets isDead.
  void Fight(int total, std::vector<tk::Ref<CharacterGroup>> others, CharacterGroup* other);
  // Waits a frame, fights, waits 1 s.
  tk::Sequence StartFight(tk::Ref<CharacterGroup> other);
  // A volley from the archer group `other` while this group walks towards it.
  tk::Sequence DoHitByArcher(tk::Ref<CharacterGroup> other);
  // The duel's health bars while this group walks to the boss group `enemyGroup`.
  tk::Sequence DoWaitForBoss(tk::Ref<CharacterGroup> enemyGroup);
  // The end of a duel with `boss`: once a side is beaten and the level goes on, the bars hide and
  // a surviving crowd's badge shows again. Started by both kinds of duel.
  tk::Sequence DoEndDuel(tk::Ref<CharacterGroup> boss);
  static constexpr float kDuelSettle = 0.3f;  // s after the beaten side falls
  // Longest waits on other crowds (a walk, a duel, a boss to arrive); past them an error is logged.
  static constexpr float kWalkTimeout = 15.0f;
  static constexpr float kDuelTimeout = 30.0f;

  // ---- movement ----
  // Plans a path to a target on the navigation grid (IPathPlanner::Current()) and walks there.
  // Subscribed to its registry's onRefreshPath; nothing for a tied or dead group.
  void OnRefreshPath();
  // A figure has stopped; once none that is alive walks, the group fights (when isFight) and
  // reports to the registry.
  void OnFinishMoving(bool isFight);
  // The leader walks back to the nearest platform, the others follow; `callback` on arrival.
  void MoveToClosestPlatform(std::function<void()> callback);

  // ---- route moves (CharacterGroupRoutes.cpp) ----
  // Route move: the leader walks straight to `platform` and meets what stands there (a fight,
  // a rescue, or nothing). Called by GroupManager::MoveToPlatform; main thread.
  void Attack(RouteStop* platform);
  // The followers stop and the platforms are evaluated again (unless the registry bypasses it).
  // Invoked by name 0.6 s after arriving at an empty platform.
  void StopEveryone();
  // Boss duel: this group takes the spot left / right of `platform` (the boss walks there, the
  // heroes wait for their arrival first). Called by GroupManager::MoveToPlatform.
  void MoveToLeftPlatform(RouteStop* platform);
  void MoveToRightPlatform(RouteStop* platform);
  // The heroes' side of the duel staging; clears the registry's isFinal when the leaders meet.
  tk::Sequence DoWaitForArrival(tk::Ref<RouteStop> platform, tk::Vec2 pos, int facing);

  // ---- castle moves (CharacterGroupCastles.cpp) ----
  // The castle strike: the heroes teleport beside the crowd on `floor`, fight it by number
  // (multipliers do not count) and, winning, take the floor and let its castle settle; losing
  // or drawing loses the level. Called by a floor the player tapped (input already closed).
  void Attack(IFloor* floor);
  tk::Sequence DoAttackFloor(tk::Ref<tk::Component> floor);
  // Jump to `floor`: the leader jumps, lands on it and the crowd cheers. Started by the castle
  // manager's closing move.
  void JumpToFloor(IFloor* floor);
  tk::Sequence DoJumpToFloor(tk::Ref<tk::Component> floor);
  IFloor* ConnectedFloor() const;
  static constexpr float kFloorStand = 0.188f;  // a crowd's height above its floor
  // ---- weapons and collectables (CharacterGroupWeapons.cpp) ----
  // The big sword: the heroes' leader strikes the boss crowd five times for 20. Input stays
  // closed while it runs. Started by the weapon a crowd took; main thread.
  void UseBigSword();
  // The hammer: lightning on every enemy crowd, then 10 damage to each.
  void UseHammer();
  tk::Sequence DoUseBigSword();
  tk::Sequence DoUseHammer();
  // The contact check's pickup: the first planned collectable within `range` of the leader stops
  // the crowd (its move ends there, no fight) and is collected. True when one was.
  bool CheckCollectables();
  // An enemy crowd emptied by damage (a trap, a strike) is beaten: dead, and out of the move.
  void BeatenByDamage();
  // Path planning: the reachable, switched-on collectables of the registry (allies only).
  void PlanCollectables(const std::function<bool(tk::Vec2)>& reachable);
  static constexpr int kSwordHit = 20, kSwordHits = 5, kHammerDamage = 10;

  // ---- group-wide actions on every alive figure, in list order ----
  void Fight();
  void Win();
  void DrawBow();
  void Shock();
  void Joy();
  void Lose();
  void Die();

  void Awake() override;
  void Start() override;
  // The physics collision group of this crowd's figures (Rigidbody2D::collisionGroup), its own.
  int CollisionGroup();
  void Update() override;
  void OnDisable() override;
  // The set-up the group runs one frame after it starts (public for the level tools).
  void SetUpGroup();

 private:
  template <class F>
  void ForEachAlive(F&& f);
  void CollectCharacters();
  void SubscribeRefresh();
  void UnsubscribeRefresh();
  void Rescue(CharacterGroup* captive);
  void CheckContact();
  tk::Sequence DoSetUp();
  tk::Sequence DoDie(tk::Ref<CharacterGroup> other);
  tk::Sequence DoExplodeWhenStill(int damage);
  tk::Sequence DoPoison(int damage);
  tk::Sequence DoCured();
  void OnArrivePlatform(RouteStop* platform);
  void MoveToDuelSpot(RouteStop* platform, tk::Vec2 offset, int facing, bool aliveOnly);
  tk::Connection refreshPath_;
};
