// The animation each kind asks for per action (read back from the player's track 0), the boss's
// look by level, and what start-up plays.
#include <regex>

#include "FigureScene.h"
#include "battle/EnemyBoss.h"
#include "state/PrefInfo.h"

namespace {
// Checks which animation names the figures put on track 0, and the looks, skins and turns that go
// with them. Each test places figures through the FigureScene fixture, lets start-up run, sets the
// state that a choice depends on, triggers an action and reads the name back. A table of Ask rows
// drives the first test, and Act turns a row's action text into the method call. Where a figure
// draws among several names at random, the test repeats the action and accepts any name of the
// allowed set.
struct Ask {
  const char* kind;
  // Written to the figure after start-up. For a HeroCreep it also picks the crowd's number,
  // because a creep in a crowd takes its level from there.
  int shieldLevel;
  const char* action;
  // The whole name has to match, so "run[1-3]" rejects "run1_shield2" and a wrongly added suffix
  // is caught.
  const char* expected;  // a regular expression over the asked name
};

// An unknown action records a failure but does not stop the caller, which then still reads
// whatever name the track held before.
void Act(Character& f, const std::string& a) {
  if (a == "Run") f.Run();
  else if (a == "Idle") f.Idle();
  else if (a == "Fight") f.Fight();
  else if (a == "Win") f.Win();
  else if (a == "Joy") f.Joy();
  else if (a == "Lose") f.Lose();
  else if (a == "ReadyFight") f.ReadyFight();
  else if (a == "DrawBow") f.DrawBow();
  else if (a == "Shock") f.Shock();
  else if (a == "Rescue") f.Rescue();
  else if (a == "Die") f.Die("default");
  else ADD_FAILURE() << "unknown action " << a;
}
}  // namespace

using Animations = FigureScene;

TEST_F(Animations, EachKindAsksForItsNamesPerAction) {
  // Level 0 gives the bare name; higher levels add "_shieldN", or "_archeryN" for the archer. An
  // Enemy's Lose is an exception: at level 2 it stays "lose1" or "lose2", while a HeroCreep's
  // takes "_shield2".
  const Ask asks[] = {
      {"Hero", 0, "Run", "run1"},
      {"Hero", 0, "Idle", "idle"},
      {"Hero", 0, "Fight", "attack|attack[2-7]|attack10"},
      {"Hero", 0, "Win", "win|win[234]"},
      {"Hero", 0, "Joy", "win|win[234]"},
      {"Hero", 0, "Lose", "lose"},
      {"Hero", 0, "Rescue", "rescue"},
      {"Hero", 0, "Die", "die"},
      {"Hero", 0, "ReadyFight", "fight"},
      {"HeroCreep", 2, "Run", "run[1-3]_shield2"},
      {"HeroCreep", 0, "Idle", "idle"},
      {"HeroCreep", 2, "Fight", "attack[1-4]_shield2"},
      {"HeroCreep", 2, "Lose", "lose[12]_shield2"},
      {"HeroCreep", 2, "Win", "win1_shield2"},
      {"HeroCreep", 2, "Die", "die_shield2"},
      {"Enemy", 0, "Run", "run[1-3]"},
      {"Enemy", 1, "Idle", "idle_shield1"},
      {"Enemy", 3, "Fight", "attack[1-4]_shield3"},
      {"Enemy", 2, "Win", "win1_shield2"},
      {"Enemy", 2, "Joy", "win1_shield2"},
      {"Enemy", 0, "Joy", "win1"},
      {"Enemy", 2, "Shock", "shock_shield2"},
      {"Enemy", 2, "Lose", "lose[12]"},
      {"Enemy", 1, "Die", "die_shield1"},
      {"Enemy", 0, "DrawBow", "attack1"},
      {"EnemyArcher", 1, "Fight", "attack2_archery1"},
      {"EnemyArcher", 1, "DrawBow", "attack1_archery1"},
      {"EnemyArcher", 2, "Run", "run[1-3]_archery2"},
      {"EnemyArcher", 0, "Idle", "idle"},
      {"EnemyBoss", 0, "Run", "run"},
      {"EnemyBoss", 0, "Fight", "attack[01]"},
      {"EnemyBoss", 0, "Shock", "shock"},
      {"EnemyBoss", 0, "Win", "win"},
      {"EnemyBoss", 0, "Die", "die2"},
      {"Dragon", 0, "Fight", "fly1"},
      {"Dragon", 0, "Win", "idle"},
      {"Dragon", 0, "Shock", "shock"},
      {"Princess", 0, "Win", "win"},
      {"Princess", 0, "Joy", "win"},
      {"TreasureChest", 0, "Win", "openchest"},
  };
  for (const Ask& a : asks) {
    auto* f = Figure(a.kind, Group(std::string(a.kind) + "s"));
    ASSERT_NE(f, nullptr);
    Started();
    f->shieldLevel = a.shieldLevel;
    // A creep's level follows its crowd's number: 150 lies in 111 to 200 and gives level 2, 10 is
    // not above 60 and gives level 0. Setting shieldLevel alone would not bring out the "_shield2"
    // names.
    if (f->group) f->group->amount = std::string(a.kind) == "HeroCreep" ? (a.shieldLevel == 2 ? 150 : 10) : 10;
    // Twelve draws make an unlisted name likely to show up, not certain.
    for (int i = 0; i < 12; ++i) {  // random draws: every draw must match
      Act(*f, a.action);
      std::string name = f->GetAnim()->CurrentAnimationName(0);
      ASSERT_TRUE(std::regex_match(name, std::regex(a.expected)))
          << a.kind << "." << a.action << " asked for \"" << name << "\"";
      // Dying happens once per figure, so there is no second draw to look at.
      if (std::string(a.action) == "Die") break;
    }
  }
}

TEST_F(Animations, QueuedNamesFollowWhenTheFirstEnds) {
  auto* f = Figure("Enemy", Group("Enemies"));
  Started();
  f->shieldLevel = 1;
  f->Shock();
  // Only the player is advanced, not the scene: the follow-up was queued on the track by Shock
  // itself and needs no further call on the figure.
  f->GetAnim()->Advance(5);
  EXPECT_EQ(f->GetAnim()->CurrentAnimationName(0), "idle_shield1");
  f->ReadyFight();
  f->GetAnim()->Advance(5);
  // The shield level is still 1 here, yet the idle queued by ReadyFight has no suffix, unlike the
  // one queued by Shock.
  EXPECT_EQ(f->GetAnim()->CurrentAnimationName(0), "idle");
}

TEST_F(Animations, StartUpPlaysIdleAndTiedFiguresPickANumberedIdle) {
  auto* plain = Figure("Enemy", Group("Enemies"));
  auto* tied = Figure("Hero", Group("Captives"));
  // Set before any frame runs, because start-up reads it when it chooses the idle.
  tied->isTied = true;
  auto* dragon = Figure("Dragon", Group("Dragon"));
  auto* princess = Figure("Princess", Group("Princess"));
  // The frames are counted by hand because the moment of start-up is itself under test: isFight is
  // still false after two frames and true after the third.
  Frames(2);
  EXPECT_FALSE(plain->isFight) << "start-up runs two frames after start";
  Frames(1);
  EXPECT_TRUE(plain->isFight);
  EXPECT_EQ(plain->GetAnim()->CurrentAnimationName(0), "idle");
  EXPECT_TRUE(std::regex_match(tied->GetAnim()->CurrentAnimationName(0), std::regex("idle[1-7]")));
  EXPECT_EQ(dragon->GetAnim()->CurrentAnimationName(0), "idle_fire");
  EXPECT_TRUE(std::regex_match(princess->GetAnim()->CurrentAnimationName(0), std::regex("idle[23]")));
  EXPECT_TRUE(princess->isPrincess);
  // A countdown this long does not run out during play, which is how a figure is kept from
  // turning.
  EXPECT_EQ(princess->turnAroundTimer, 999999);
  EXPECT_EQ(dragon->transform().localScale(), (tk::Vec2{1, 1})) << "a dragon keeps its facing";
}

TEST_F(Animations, TiedFiguresStillTurnButATiedCreepNever) {
  auto* tied = Figure("Enemy", Group("Captives"));
  tied->isTied = true;
  auto* creep = Figure("HeroCreep", Group("Creeps"));
  creep->isTied = true;
  auto* loose = Figure("Enemy");
  Started();
  EXPECT_EQ(creep->turnAroundTimer, 999999);
  EXPECT_EQ(loose->turnAroundTimer, 100000000) << "a loose figure never turns";
  int turns = 0, facing = tied->Facing();
  // 1200 frames are 20 seconds at 60 frames a second. The turn timer stays between 0 and 5, so
  // several turns have time to come due.
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    // The remembered facing moves along with each flip, so a turn back counts as well.
    if (tied->Facing() != facing) ++turns, facing = tied->Facing();
  }
  EXPECT_GT(turns, 0);
  EXPECT_GE(tied->turnAroundTimer, 0);
  EXPECT_LE(tied->turnAroundTimer, 5);
}

TEST_F(Animations, TheBossPicksItsLookFromTheLevel) {
  // The skin is compared for the first look only; rows with the second look leave it unchecked.
  struct Case { int level; bool second; const char* skin; };
  for (Case c : {Case{17, true, ""}, {18, false, "0"}, {25, false, "7"}, {8, true, ""}, {1, false, "1"}}) {
    // Has to be set before the boss is created and started, since the look is settled by the time
    // start-up is over.
    level = c.level;
    auto* boss = Figure<EnemyBoss>("EnemyBoss", Group("Boss"));
    Started();
    EXPECT_EQ(boss->IsSecondLook(), c.second) << "level " << c.level;
    EXPECT_EQ(boss->boss1->activeSelf(), !c.second);
    // GetAnim has to return the player of the look in use, otherwise actions would play on the
    // hidden one.
    EXPECT_EQ(boss->GetAnim(), c.second ? boss->boss2Anim.get() : boss->boss1Anim.get());
    if (!c.second) {
      EXPECT_EQ(boss->GetAnim()->skin, c.skin) << "level " << c.level;
    }
    // Drops the clips heard so far, so that the ten counted below belong to the ten attacks.
    clips.clear();
    for (int i = 0; i < 10; ++i) {
      boss->Fight();
      std::string name = boss->GetAnim()->CurrentAnimationName(0);
      // The second look has a single attack, the first draws between two.
      if (c.second)
        EXPECT_EQ(name, "attack0");
      else
        EXPECT_TRUE(name == "attack0" || name == "attack1") << name;
    }
    EXPECT_EQ(clips.size(), 10u) << "the angry roar on every attack";
  }
}

TEST_F(Animations, HeroesWearTheChosenSkinAndPoisonShowsTheCloud) {
  // Chosen before the hero exists, so that its start-up already puts the skin on.
  PrefInfo::SetCurrentSkin(5, 0);
  auto* hero = Figure("Hero", Group("Heroes"));
  auto* enemy = Figure("Enemy", Group("Enemies"));
  Started();
  EXPECT_EQ(hero->GetAnim()->skin, "5");
  // The two sides show poison differently: a hero switches on its "Toxic" child and keeps skin 5,
  // an enemy changes to skin 2 and goes back to 0 when cured.
  hero->MarkPoison();
  enemy->MarkPoison();
  EXPECT_EQ(hero->GetAnim()->skin, "5") << "a hero shows a cloud, not a skin";
  EXPECT_TRUE(hero->gameObject()->Find("Toxic")->activeSelf());
  EXPECT_EQ(enemy->GetAnim()->skin, "2");
  hero->Cure();
  enemy->Cure();
  EXPECT_FALSE(hero->gameObject()->Find("Toxic")->activeSelf());
  EXPECT_EQ(enemy->GetAnim()->skin, "0");
}
