// The route levels of the Dungeon mode (and the main mode's) played headless with the real assets from the main scene:
// each proof script wins its level by taps, and a wrong order of taps loses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
struct RouteGame : tktest::MainSceneGame {
  RouteGame() : MainSceneGame("route-level") {}
};

int ShippedDungeonLevels() { return tktest::ShippedLevels("Dungeon"); }

// Opens the mode (Block level 12 won), plays a level, taps the platforms or arrows in turn (each
// once the route takes input again), and checks that it ended without opening the next level;
// the script's status.
// Block levels (`mode` "Block") are reached by unlocking them alone.
int PlayTaps(RouteGame& game, int level, const std::vector<std::string>& taps, const std::string& mode = "Dungeon") {
  const std::string n = std::to_string(level);
  std::string script = (mode == "Block" ? "pref-set-int TotalUnlockedLevel_Block " + n + "\n"
                                        : "pref-set-int TotalUnlockedLevel_Block 13\npref-set-int TotalUnlockedLevel_Dungeon " + n +
                                              "\n") +
                       "call @Controller PlayChallenge " + n + " " + mode +
                       "\nwait 2\nuntil get @PlatformManager canMove == true 10\n";
  for (size_t i = 0; i < taps.size(); ++i) {
    if (i > 0) script += "wait 0.5\nuntil get @PlatformManager canMove == true 20\n";
    script += "tap " + taps[i] + "\n";
  }
  script += "until get @GameController isLevelDone == true 20\nexpect pref-int TotalUnlockedLevel_" + mode + " == " + n + "\n";
  return game.Run(script, "lose");
}
}  // namespace

// The levels in blocks of ten, so that the blocks play side by side; the last block takes every
// level from its first on.
class RouteLevelBlock : public testing::TestWithParam<int> {
 protected:
  int First() const { return GetParam(); }
  int Last() const { return GetParam() == kLastBlock ? 1 << 20 : GetParam() + 9; }
  bool Holds(int level) const { return level >= First() && level <= Last(); }
  static constexpr int kLastBlock = 31;
};

TEST_P(RouteLevelBlock, EachDungeonProofWinsItsLevel) {
  const int levels = ShippedDungeonLevels();
  EXPECT_GE(levels, 5);
  // One game for every proof: each play replaces the last (starting the game is the slow part).
  RouteGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  for (int level = First(); level <= std::min(levels, Last()); ++level) {
    const std::string proof = "proofs/Dungeon/Level " + std::to_string(level) + ".txt";
    SCOPED_TRACE(proof);
    auto script = tk::Assets::ReadText(proof);
    ASSERT_TRUE(script) << script.error().ToString();
    EXPECT_EQ(game.Run(*script, proof), 0) << game.Log();
  }
}

TEST_P(RouteLevelBlock, AWrongOrderLoses) {
  struct Case {
    int level;
    std::vector<std::string> taps;  // platform centres in a losing order
  };
  const std::vector<Case> cases = {
      {1, {"1.3 -0.2"}},               // 5 heroes against the strong 7
      {2, {"-1.8 0.2", "0.7 1.9"}},     // the weaker way leaves 8, short of Goal's 10
      {3, {"1.4 -0.4", "0 1.8"}},      // the Bridge first: 4 against 6
      {4, {"-0.6 1.6"}},               // past the captives: 3 against 6
      {5, {"1.55 -0.2"}},              // the second step first: 4 against 5
      {5, {"-1.2 -1.2", "-0.5 1.9"}},   // one step short: 6 against 9
      {6, {"-1.5 -0.6", "0 1.6"}},     // the spikes first: 2 against 9
      {7, {"-1.5 -1.1", "0.3 0.2", "0.3 2.1"}},  // past the spring the poison bites: 7 against 8
      {7, {"1.6 -1.1"}},               // the spikes of 20 take all 12
      {8, {"1.5 -0.6", "0 1.6"}},      // the bomb first: 3 against 10
      {9, {"1.5 -0.6"}},               // not the ring: the spikes take all 6
      {10, {"-1.5 -0.2"}},             // before the lever: 5 against 8
      {11, {"-0.6 -0.2"}},             // onto the raised metal spikes: 10 - 30
      {12, {"-1.5 -0.6", "0 1.6"}},    // past the tower: 2 against 12
      {13, {"0.6 1.4"}},               // the boss without the sword: 10 against 100
      {14, {"1.4 -0.4"}},              // before the hammer: 6 against 12
      {15, {"-1.5 -0.4", "0.8 1.2"}},  // the portal feeds Top first: 11 against 16
      {16, {"0.9 -0.2"}},              // the spikes before the captives: 5 - 8
      {17, {"-1.5 -0.8", "-0.5 1.0"}}, // the rings before the lever: the raised spikes take all 8
      {18, {"1.4 -0.6", "0 1.5"}},     // the sword before the captives: 5 against the boss's 10
      {19, {"1.5 -0.7", "0 1.6"}},     // the bomb: 2 against 7
      {20, {"1.7 -1.2", "1.7 0.7", "0 1.7"}},   // the weak archers first: their arrows leave 4, and 9 meet 20
      {21, {"-1.7 -1.2", "0 -0.2"}},            // the gas first: 3, bitten to 0 on the way to the middle
      {22, {"1.7 -1.2", "1.7 0.7", "0.2 1.8"}}, // the bomb and the captives: 8 against 9
      {23, {"-1.7 -1.2", "0 -0.2", "0 1.7"}},   // past the captives: 21 against the dragon's 24
      {23, {"1.7 -1.2", "0 -0.2"}},             // the captives, then the middle: 10 against 10
      {24, {"1.7 -1.2", "0 -0.2"}},             // the weak crowd before the captives: 8 against the guard's 9
      {25, {"1.7 -1.2", "0 -0.2"}},             // before the lever: the bridge is up, the spikes (-20) take all 14
      {26, {"-1.7 -1.2", "-1.7 0.7"}},          // the bigger crowd before the princess: 12 against 13
      {27, {"1.7 -1.2", "1.7 0.7"}},            // past the rings: the arrows leave 5 against the archers' 5
      {28, {"-1.7 -1.2", "0 -0.2"}},            // the left crowd first: the portal feeds the middle to 15 against 13
      {29, {"-1.7 -1.2", "0 -0.2", "-1.7 0.7"}},// the lever raises the left spikes (-15): 13 heroes fall
      {30, {"-1.7 -1.2", "0 -0.2", "1.7 -1.2"}},// the captives before the spring: bitten to 12 against 13
      {30, {"1.7 -1.2"}},                       // the right crowd first: 12 against 13
      {31, {"-1.7 -1.2", "0 -0.2", "-1.7 0.7", "0.9 1.8"}},  // the big bomb (-9): 2 against Top's 15
      {32, {"0 -0.2", "1.7 -1.2"}},             // the right crowd before the captives: 5 against 6
      {33, {"-1.7 -1.2", "-1.7 0.7", "0 -0.2", "0.4 1.8"}},  // the hammer first strikes the right crowd down: 16 against 17
      {34, {"-1.7 -1.2", "-1.7 0.7", "0 1.7"}}, // under the tower first (-8): 11 against 15
      {34, {"1.7 -1.2", "0 1.7"}},              // the rings at once: 10 against 15
      {35, {"-1.7 -1.2", "1.5 -1.2"}},          // the lever first: the portal feeds the crowd to 16 against 9
      {35, {"1.5 -1.2", "1.7 0.7"}},            // the right crowd after the fed one: 15 against 16
      {36, {"-1.7 -1.2", "0 -0.2"}},            // the captives, then the bomb: 9 - 10
      {37, {"1.7 -1.2", "1.7 0.7", "0 1.7"}},   // the captives missed: 26 against the dragon's 27
      {37, {"-1.7 -1.2", "0 -0.2", "-1.7 0.7", "0 1.7"}},  // the gas and the spring: 8 against 27
      {38, {"1.7 -1.2", "0 -0.2", "-0.4 1.8"}}, // the sword first: 13 against the boss's 15
      {39, {"1.7 -1.2", "0 -0.2"}},             // the rings before the lever: the raised spikes (-20) take all 10
      {39, {"-1.7 -1.2", "1.7 -1.2", "0 -0.2", "0 1.7"}},  // past the captives: 10 against 15
      {40, {"-1.7 -1.2", "-1.7 0.7", "0 -0.2", "1.7 0.7", "0 1.7"}},  // past the right crowd: 15 against the boss's 20
      {40, {"1.7 -1.2"}},                       // the right crowd first: 10 against 12
  };
  // One game for every case: each play replaces the last (starting the game is the slow part).
  RouteGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  for (const Case& c : cases) {
    if (!Holds(c.level)) continue;
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.taps.size() << " taps");
    EXPECT_EQ(PlayTaps(game, c.level, c.taps), 0) << game.Log();
  }
}

INSTANTIATE_TEST_SUITE_P(Dungeon, RouteLevelBlock, testing::Values(1, 11, 21, 31),
                         [](const testing::TestParamInfo<int>& info) { return "From" + std::to_string(info.param); });
// The route levels of the main mode (their proofs are replayed with every Block proof).
TEST(RouteLevelProof, AWrongOrderLosesABlockRouteLevel) {
  struct Case {
    int level;
    std::vector<std::string> taps;
  };
  const std::vector<Case> cases = {
      {19, {"1.5 -0.7"}},             // the right crowd first: 6 against 9
      {20, {"1.2 0.1"}},              // past the captives: 5 against the guards' 11
      {31, {"1.6 -1.2", "0 0.2"}},    // the bomb first: 2 against 6
      {39, {"1.4 -0.3", "-0.4 1.6"}}, // the sword first: 6 against the boss's 10
      {47, {"1.5 -1.2"}},             // the spikes of 10 take all 10
      {54, {"0.35 -0.5", "1.6 0.9", "-0.8 2.0"}},  // past the left crowd: 14 against 20
      {61, {"-1.5 -0.6"}},            // before the hammer: 7 against 15
      {61, {"1.5 -0.9", "0.2 1.8"}},  // Top straight after the hammer: 7 against 11
      {66, {"1.2 -0.1", "-0.5 1.9"}}, // past the captives: 14 against 14, a draw
      {69, {"-1.5 -0.9", "-0.3 0.5"}}, // the spikes: 2 against 18
      {71, {"-1.5 -0.9", "-1.0 1.8"}}, // the ring straight to the boss: 10 against 118
      {71, {"1.5 -0.9", "-1.0 1.8"}},  // the boss without the sword: 19 against 118
      {74, {"1.6 -0.9", "0 0.6"}},     // the spikes: 2 against 14
      {76, {"-1.5 -0.8", "0.2 0.8", "-1.4 1.9"}},  // the captives under the tower: 11 against 14
      {80, {"0 -0.4"}},               // straight to the middle: 8 against 11
      {80, {"1.8 -1.2"}},             // the spikes of 8 take all 8
      {87, {"-1.6 -1.0", "0 0.5"}},   // the captives under the tower: 8 against the guards' 12
      {90, {"-1.4 -0.7", "1.2 0.9", "-1.0 1.9"}},  // the swords first: 12 against 15
      {93, {"1.4 -0.6", "-0.8 0.8"}}, // the hammer first: 6 against 12
      {95, {"1.4 -0.8", "0.9 1.1", "-1.0 1.9"}},   // the lever first: 10 against 18
      {98, {"-1.6 -1.1", "-1.2 0.9"}}, // the short cut: 11 against 16
  };
  RouteGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.taps.size() << " taps");
    EXPECT_EQ(PlayTaps(game, c.level, c.taps, "Block"), 0) << game.Log();
  }
}

TEST(RouteLevelProof, TheHeadsUpPanelOffersTheHintOnRouteLevelsOnly) {
  RouteGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  const std::string hint = "active /Main/UI/Panels/GameUI/Bottom/Hint";
  const std::string script = "pref-set-int TotalUnlockedLevel_Block 13\npref-set-int TotalUnlockedLevel_Dungeon 1\n"
                             "call @Controller PlayChallenge 1 Dungeon\nwait 2\nexpect " + hint + " == true\n" +
                             "call @Controller PlayChallenge 1 Block\nwait 2\nexpect " + hint + " == false\n";
  EXPECT_EQ(game.Run(script, "hint button"), 0) << game.Log();
}
