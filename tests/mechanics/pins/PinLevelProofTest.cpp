// The pin levels of the Block mode played headless with the real assets from the main scene:
// each proof script wins its level, a wrong pin order loses it, and before any pull the closed pins keep
// every crowd from reaching the other side.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/pathfinding/AINavMeshGenerator.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
struct PinGame : tktest::MainSceneGame {
  PinGame() : MainSceneGame("pin-level") {}
};

// The levels the catalogue offers, merge boards included (their proofs run with the merge tests).
int ShippedBlockLevels() { return tktest::CatalogueLevels("Block"); }
bool HasLevelFile(int level) { return bool(tk::Assets::Find("levels/Block/Level " + std::to_string(level) + ".json")); }

// Plays a level, taps the pins in turn (each once the level takes input again), and checks
// through the game's own flags that it ended without unlocking the next; the script's status.
int PlayPins(PinGame& game, int level, const std::vector<std::string>& taps) {
  const std::string n = std::to_string(level);
  std::string script = "pref-set-int TotalUnlockedLevel_Block " + n + "\ncall @Controller PlayChallenge " + n +
                       " Block\nwait 2\n";
  for (size_t i = 0; i < taps.size(); ++i) {
    if (i > 0) script += "wait 1\nuntil get @GameController canDrawPin == true 25\n";
    script += "tap " + taps[i] + "\n";
  }
  script += "until get @GameController isLevelDone == true 25\nexpect pref-int TotalUnlockedLevel_Block == " + n + "\n";
  return game.Run(script, "lose");
}
}  // namespace

// The proofs and the losing orders run in blocks of 25 levels, one test each, so that they can
// run side by side.
class PinLevelBlock : public testing::TestWithParam<int> {
 protected:
  int First() const { return GetParam(); }
  int Last() const { return GetParam() + 24; }
};

TEST_P(PinLevelBlock, EachBlockProofWinsItsLevel) {
  const int levels = ShippedBlockLevels();
  EXPECT_GE(levels, 15);
  for (int level = First(); level <= std::min(levels, Last()); ++level) {
    if (!HasLevelFile(level)) continue;  // a merge board
    const std::string proof = "proofs/Block/Level " + std::to_string(level) + ".txt";
    SCOPED_TRACE(proof);
    PinGame game;
    ASSERT_TRUE(game.error.empty()) << game.error;
    auto script = tk::Assets::ReadText(proof);
    ASSERT_TRUE(script) << script.error().ToString();
    EXPECT_EQ(game.Run(*script, proof), 0) << game.Log();
  }
}

TEST_P(PinLevelBlock, AWrongPinOrderLoses) {
  struct Case {
    int level;
    std::vector<std::string> taps;  // the pulls in a losing order; the last lets in a crowd too strong
  };
  const std::vector<Case> cases = {
      {2, {"1.15 0.492"}},
      {3, {"0 0.756"}},
      {4, {"-1.15 -1.092"}},
      {5, {"0 0.756"}},
      {6, {"0 -1.356"}},  // the enemies before the shield
      {7, {"1.15 -1.092"}},  // the guards' room instead of the chest's
      {8, {"0 0.756"}},  // the enemies reach the princess first
      {9, {"1.15 0.844", "-1.15 0.844", "0 -1.444"}},  // the shield before the captives: 2 x 2 + 3 = 7 < 9
      {10, {"1.15 -0.828", "-1.15 1.284"}},  // the chest's pin before the guards are beaten
      {10, {"-1.15 -0.828"}},  // the guards (7) before the weak enemies
      {11, {"1.15 0.756"}},  // 5 heroes against the dragon's 6
      {12, {"0.55 0.35"}},  // 5 against the archers' 7
      {13, {"-1.15 -1.356"}},  // 6 against the boss's 9
      {14, {"1.15 0.756"}},  // 5 against the boss's 8
      {14, {"-1.15 0.756", "0 -1.356"}},  // grown to 9, still short of the dragon's 12
      {15, {"-1.15 0.756"}},  // 3 against the archers' 4
      {15, {"1.15 -1.356", "1.15 0.756"}},  // grown to 5, short of the boss's 8
      {15, {"1.15 -1.356", "-1.15 0.756", "-1.15 -1.356"}},  // grown to 9, short of the dragon's 12
      {23, {"1.15 0.35"}},  // the 7 before the spiked 8: 5 against 7
      {28, {"1.15 0.35"}},  // 6 against the 12 above right
      {28, {"1.15 -1.356", "1.15 0.35"}},  // grown to 10, without the captives short of 12
      {34, {"-1.15 -1.356"}},  // 12 against 20
      {34, {"1.15 -1.356", "-1.15 -1.356", "1.15 0.35"}},  // the boss before the captives: 43 against 44
      {34, {"-1.15 0.35", "-1.15 -1.356", "1.15 0.35"}},  // the captives before the 11: 44 against 44, a draw
      {38, {"1.15 0.35"}},  // 4 against 9 before the shield
      {38, {"-1.15 0.35"}},  // past the spikes the enemies still have 7 against 4
      {43, {"-1.15 0.35"}},  // 3 against 6
      {43, {"1.15 -1.356", "1.15 0.35"}},  // 7 against the archers' 12
      {43, {"1.15 -1.356", "-1.15 0.35", "-1.15 -1.356"}},  // 13 against the dragon's 20
      {44, {"0 -1.356"}},  // 6 against 6: a draw loses
      {48, {"-1.15 0.9", "1.15 -0.8", "1.15 0.9"}},  // the shield too soon: 20 against the boss's 25
      {48, {"1.15 -0.8", "-1.15 0.9", "-1.15 -0.8"}},  // 26 against 40 before the boss
      {50, {"1.15 -1.356"}},  // 10 against the dragon's 40
      {50, {"1.15 0.35", "-1.15 0.35"}},  // 16 against the archers' 20
      {50, {"1.15 0.35", "-1.15 -1.356", "1.15 -1.356"}},  // 26 against the dragon's 40
      {53, {"1.15 0.35"}},  // 5 against 12
      {53, {"1.15 -1.356", "-1.15 -1.356"}},  // the shield first: 10 against the archers' 18
      {53, {"1.15 -1.356", "1.15 0.35"}},  // 10 against 12
      {60, {"1.15 -1.356"}},  // 15 against 30
      {60, {"-1.15 0.35", "1.15 -1.356"}},  // 27 against 30
      {60, {"-1.15 0.35", "1.15 0.35", "-1.15 -1.356"}},  // 36 against the dragon's 40
      {63, {"-1.05 0.85", "-1.05 -1.356", "1.25 -1.356", "1.25 0.85"}},  // doubled before adding: 26 against 30
      {63, {"1.25 0.85"}},  // 5 against 30
      {68, {"1.15 -1.356", "-1.15 0.35", "-1.15 -1.85", "1.15 0.85"}},  // doubled first: 37 against the boss's 43
      {68, {"1.15 0.85"}},  // 8 against 43
      {72, {"1.15 -0.15"}},  // 20 against the archers' 35
      {72, {"-1.15 -0.15", "1.15 -1.85"}},  // the captives first: 36 against 50
      {75, {"-1.15 0.35", "-1.15 -1.356", "1.15 -1.356", "1.15 0.35"}},  // doubled first: 57 against the boss's 70
      {75, {"-1.15 -1.356", "-1.15 0.35", "1.15 -1.356", "1.15 0.35"}},  // doubled too soon: 68 against 70
      {75, {"1.15 0.35"}},  // 12 against 70
      {79, {"0 0.5"}},  // 7 against the 18 past the spikes
      {82, {"-1.15 -0.1", "1.15 -1.85"}},  // 45 against 60
      {82, {"-1.15 -0.1", "1.15 0.35", "-1.15 -1.85"}},  // 65 against the dragon's 100
      {86, {"-1.25 -1.85", "-1.25 0.35", "1.05 0.35"}},  // the 8 before the shield: 34 against 35
      {86, {"-1.25 -1.85", "1.05 -1.85"}},  // 17 against 20
      {89, {"1.15 0.35"}},  // 30 against the archers' 54
      {89, {"-1.15 0.9", "1.15 -1.85"}},  // 55 against 100
      {89, {"-1.15 0.9", "1.15 0.35", "-1.15 -1.356"}},  // 109 against the dragon's 200
      {92, {"-1.25 0.85", "-1.25 -1.356", "1.05 -1.356", "1.05 0.35"}},  // doubled first: 149 against the boss's 150
      {92, {"1.05 0.35"}},  // 40 against 150
      {96, {"1.15 -1.356"}},  // 12 against the 22 past their spikes
      {99, {"-1.05 0.35", "1.25 -1.356", "1.25 0.8", "-1.05 -1.356"}},  // doubled before the archers: 296 against 390
      {99, {"1.25 0.8"}},  // 50 against 98
  };
  for (const Case& c : cases) {
    if (c.level < First() || c.level > Last()) continue;
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.taps.size() << " pins");
    PinGame game;
    ASSERT_TRUE(game.error.empty()) << game.error;
    EXPECT_EQ(PlayPins(game, c.level, c.taps), 0) << game.Log();
  }
}

TEST_P(PinLevelBlock, BeforeAnyPullNoCrowdReachesTheOtherSide) {
  const int levels = ShippedBlockLevels();
  for (int level = First(); level <= std::min(levels, Last()); ++level) {
    SCOPED_TRACE(level);
    const std::string n = std::to_string(level);
    // Only pin levels close their rooms with pins; the other kinds of Block level have no grid.
    if (!HasLevelFile(level)) continue;  // a merge board
    if (auto tree = tk::SceneLoader::Load("levels/Block/Level " + n)) {
      auto* kind = (*tree)->GetComponent<LevelMap>();
      if (kind && std::string(kind->Kind().Name()) != "pin") continue;
    }
    PinGame game;
    ASSERT_TRUE(game.error.empty()) << game.error;
    ASSERT_EQ(game.Run("pref-set-int TotalUnlockedLevel_Block " + n + "\ncall @Controller PlayChallenge " + n +
                           " Block\nwait 2\n",
                       "setup"),
              0)
        << game.Log();
    ASSERT_NE(AINavMeshGenerator::instance, nullptr);
    ASSERT_NE(tktest::PlayedGroups(), nullptr);
    AINavMeshGenerator::instance->Refresh();
    int pairs = 0;
    for (auto& a : tktest::PlayedGroups()->GetGroups())
      for (auto& b : tktest::PlayedGroups()->GetGroups()) {
        if (!a || !b || a->isAlly == b->isAlly) continue;
        bool found = true;
        AINavMeshGenerator::instance->FindPath(a->LeaderPosition(), b->LeaderPosition(), found);
        EXPECT_FALSE(found) << a->gameObject()->name << " reaches " << b->gameObject()->name;
        ++pairs;
      }
    EXPECT_GT(pairs, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PinLevelBlock, testing::Values(1, 26, 51, 76),
                         [](const testing::TestParamInfo<int>& info) { return "From" + std::to_string(info.param); });

TEST(PinLevelProof, TheProgressBarFillsAsEnemyCrowdsFall) {
  PinGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  const std::string fill = "get /Main/UI/Panels/GameUI/Top/Normal/Progress/ProgressFill Image.fillAmount";
  // Block level 2: two enemy crowds; the weak one first, then the strong one.
  const std::string script = "pref-set-int TotalUnlockedLevel_Block 2\ncall @Controller PlayChallenge 2 Block\nwait 2\n" +
                             ("expect " + fill + " == 0\n") + "tap -1.15 0.492\nwait 1\n" +
                             "until get @GameController canDrawPin == true 20\n" + ("expect " + fill + " == 0.5\n") +
                             "tap 1.15 0.492\nuntil get @GameController isLevelDone == true 20\nwait 0.1\n" +
                             ("expect " + fill + " == 1\n");
  EXPECT_EQ(game.Run(script, "progress"), 0) << game.Log();
}
