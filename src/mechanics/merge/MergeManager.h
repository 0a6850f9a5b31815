// MergeManager: the merge board of the merge levels. Lives in the main scene under the merge
// level map for the whole run (cells, arena, fighters and sounds authored with it). Each play
// SetUp lays the cells out from the level's record; the player drags a chain from the start cell
// through neighbouring hero cells (stepping back onto the cell before the last undoes a step),
// the hero in the arena grows with it, and releasing commits the chain: the doors open, creeps
// come in, hero and boss fight and the heads-up bars (index 2 the hero, 3 the boss) count down
// for 2.2 s; the hero wins when its power (chain length × hero health) beats the boss's health.
// The outcome goes to the level map through the level context of the board.
#pragma once
#include <string>
#include <vector>

#include "battle/EnemyBoss.h"
#include "battle/Hero.h"
#include "battle/HeroCreep.h"
#include "mechanics/merge/Cell.h"
#include "mechanics/merge/LevelMergeData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/particles/ParticleSystem.h"

class FlyEffect;

class MergeManager : public tk::Component {
  TK_COMPONENT(MergeManager, tk::Component)
 public:
  static inline MergeManager* Instance = nullptr;  // set by Init and on creation, cleared on destroy
  ~MergeManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  // Where the fight happens (world positions) and how fast.
  static constexpr tk::Vec2 kBossSpot{0.5f, 1.98f}, kHeroSpot{-0.5f, 1.94f}, kFightFx{0, 1.97f};
  static constexpr tk::Vec2 kZoomAt{0, 1.9f};
  static constexpr float kZoomSize = 4, kWalkSpeed = 1.3f, kCountDown = 2.2f, kCountDownCap = 2.9f;
  static constexpr int kEffectFight = 1, kEffectAppear = 6;

  bool isDown = false;
  std::vector<tk::Ref<Cell>> cells;
  int width = 6, height = 5;
  float scale = 0.8f;
  float scaleMultiply = 1;
  int bossHP = 0, heroHP = 0;
  std::vector<std::string> selectSFXs, fightSFXs, battleSFXs, hurtSFXs, winSFXs;  // clip references
  std::string appearSFX;
  std::vector<tk::Ref<Cell>> list;  // the chain, start cell first
  int maxHero = 0;
  tk::Ref<Hero> hero;
  tk::Ref<EnemyBoss> boss;
  tk::Ref<tk::GameObject> door1, door2;
  tk::Ref<tk::GameObject> tutObj;
  tk::Ref<tk::ParticleSystem> ps;
  tk::Vec2 door1Pos, door2Pos;
  tk::Ref<tk::LineRenderer> hintLine;
  int totalHero = 0;
  tk::Ref<Cell> currentSelectedCell;
  bool isAttacking = false;
  std::vector<tk::Ref<HeroCreep>> creeps;  // at most four
  std::vector<tk::Vec2> initPos;           // hero, boss, then the creeps (world)
  bool isInit = false;
  tk::Ref<FlyEffect> flyEffect;  // FlyEffect::Instance when unset
  int level = 0;                 // the level of the record set up last

  void Awake() override;
  void OnDestroy() override;

  // Becomes Instance and hides every cell (the merge map's Init; the board may not be awake yet).
  void Init();
  // Lays the board out for one play of `data` (the merge map's SetUp); stops a running fight.
  void SetUp(const LevelMergeData& data);
  // A cell offered to the chain: appended, or (the cell before the last) a step back.
  void OnSelected(Cell* cell);
  // The release: commits a chain of two or more cells, else resets it.
  void OnAttack();
  // A chain exists and `cell` is a neighbour of its last cell.
  bool Check(const Cell* cell) const;
  void UpdateHP();
  // Draws the hint line through the recorded chain of the level and flashes its cells in turn
  // until the fight starts (the hint manager calls it once per play).
  void ShowHint();
  // GroupManager's sound kinds: 0 fight, 1 win, 2 battle start, 3 hurt; others nothing.
  void PlayRandomSFX(int type);
  // Whether the board takes the finger now (a play in progress, no fight yet).
  bool CanTouch() const;
  // The chain as cell ids, start cell first (scripts and tests).
  std::vector<int> ChainIds() const;
  // The position of a cell (world), for scripts: where to put the finger.
  tk::Vec2 CellPosition(int id) const;

 private:
  tk::SequenceId fight_{}, doors_{}, hint_{};
  bool bossArrived_ = false;
  tk::Sequence DoFight();
  tk::Sequence DoOpenDoors();
  tk::Sequence DoHint(std::vector<int> steps);
  void PlayRandom(const std::vector<std::string>& clips);
  void SetHP(int hp, int index);
  void ResetFighters();
  void ShowHeroBar(int length);
  Cell* CellAt(int id) const;
};
