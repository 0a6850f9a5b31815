// The castle levels of the Block mode (16 on, among the other kinds) played headless from the main scene with the
// real assets: a wrong order of floors loses each of them, the win of level 15 leads into the
// first castle level, which shows its tutorial hands and its title, and its hint is recorded
// from the floor taps. (Their proofs are replayed with every Block proof.)
#include <gtest/gtest.h>

#include <vector>

#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
struct CastleGame : tktest::MainSceneGame {
  CastleGame() : MainSceneGame("castle-level") {}
};

std::string Start(int level) {
  const std::string n = std::to_string(level);
  // Set up directly: a castle level past the first gap in the numbers is not in the catalogue yet.
  return "pref-set-int TotalUnlockedLevel_Block " + n + "\nwait 2\ncall @GameController SetUp " + n +
         " Block false false\nwait 1\n";
}

// The tap on the floor at place `i` (bottom 0) of the castle being taken.
std::string TapFloor(int i) {
  return "until call @CastleManager CanTap == true 20\ntap -1.5 " + std::to_string(-3 + i * 1.14 + 0.42) + "\n";
}
}  // namespace

// The losing orders run in blocks of levels, one test each, so that they can run side by side.
class CastleLevelBlock : public testing::TestWithParam<int> {};

TEST_P(CastleLevelBlock, AWrongOrderOfFloorsLoses) {
  const int first = GetParam(), last = GetParam() + 29;
  struct Case {
    int level;
    std::vector<int> floors;  // places of the floors tapped, at the time of each tap
  };
  const std::vector<Case> cases = {
      {16, {1}},              // 5 heroes against the 6 above first
      {17, {0}},              // 3 against the 4 below
      {18, {1}},              // the 4 first: 4 against 4, a draw
      {21, {0, 1}},           // the last castle's 9 before its 4: 8 against 9
      {22, {1}},              // past the captives: 4 against 7
      {26, {1, 0, 1}},        // the shield before the 2: 8 against 9
      {27, {1, 2}},           // the boss straight after the 3: 7 against 12
      {32, {0, 1}},           // the weak floor first leads only to the 9: 7 against 9
      {32, {2}},              // 5 against the 6
      {33, {1}},              // past the captives: 3 against 5
      {37, {1}},              // 6 against the 8 above
      {37, {0, 1, 1, 0, 1}},  // the shield before the 7: 43 against the boss's 45
      {42, {0, 1}},           // the 4 before the 2: 3 against 4
      {42, {0, 0, 1, 1, 0}},  // down from the 3 in the last castle: 12 against 13
      {49, {0, 1, 1, 1, 0, 1, 1}},  // the shield before the 6: 70 against the boss's 70, a draw
      {57, {2}},                    // in by the 20: 12 against 20
      {57, {1, 0, 1, 1, 0}},        // the boss before the captives: 92 against 100
      {58, {1, 0}},                 // the 11 after the captives: 11 against 11, a draw
      {58, {1, 2, 0, 0}},           // the 30 first in the next castle: 26 against 30
      {62, {0}},                    // 5 against the 10 at the bottom
      {62, {2, 1, 0, 0}},           // the boss first: 22 against 50
      {62, {2, 1, 0, 1, 0}},        // the 20, then the boss: 42 against 50
      {67, {0}},                    // 6 against the 9 at the bottom
      {67, {3, 2}},                 // down from the captives: 18 against 25
      {73, {0, 1}},                 // the 11 before the captives: 7 against 11
      {73, {0, 0, 1, 0}},           // the 40 first: 23 against 40
      {78, {0}},                    // 7 against the boss's 26
      {78, {1, 0}},                 // the 6, then the boss: 13 against 26
      {81, {1}},                    // 3 against 5 before the shield
      {81, {0, 1, 1}},              // the 20 before its shield: 11 against 20
      {83, {1}},                    // 2 against 4
      {83, {2, 3}},                 // the upper captives first: 8 against 8, a draw
      {88, {1}},                    // 10 against the 12
      {88, {0, 1, 1, 2}},           // the shield and straight up: 62 against 70
      {91, {0, 1, 0, 0}},           // the 4 first: its captives are lost, 9 against 10
      {97, {1, 0, 1, 0}},           // the shield before the captives: 26 against 30
      {100, {2}},                   // 10 against the 20 on top
      {100, {0, 1, 1, 1, 2, 0}},    // past the shield: 184 against the boss's 230
  };
  for (const Case& c : cases) {
    if (c.level < first || c.level > last) continue;
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    CastleGame game;
    ASSERT_TRUE(game.error.empty()) << game.error;
    std::string script = Start(c.level);
    for (int f : c.floors) script += TapFloor(f);
    script += "until get @GameController isLevelDone == true 25\nexpect pref-int TotalUnlockedLevel_Block == " +
              std::to_string(c.level) + "\n";
    EXPECT_EQ(game.Run(script, "lose"), 0) << game.Log();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CastleLevelBlock, testing::Values(16, 46, 76),
                         [](const testing::TestParamInfo<int>& info) { return "From" + std::to_string(info.param); });

TEST(CastleLevelProof, TheWinOfLevel15LeadsIntoTheFirstCastleLevel) {
  CastleGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  auto proof = tk::Assets::ReadText("proofs/Block/Level 15.txt");
  ASSERT_TRUE(proof) << proof.error().ToString();
  const std::string next =
      // The first win of a fifth level opens the crate room first; the back key leaves it.
      "until active /Main/UI/Panels/RandomCratePanel == true 5\nwait 2\nback\n"
      "until active /Main/UI/Panels/ResultPanel == true 5\nwait 1\ntap-ui /Main/UI/Panels/ResultPanel/NextBig\n"
      "until get @GameController currentLevel == 16 5\nwait 2\n"
      "expect get /Main/UI/Panels/GameUI/Top/Normal/TitleCard/LevelText Text.text == "
      "\"Level 016 - <color=#FFE636>Normal</color>\"\n"
      "expect active /Main/UI/Panels/GameUI/Bottom/Hint == false\n"
      "expect call @CastleManager CanTap == true\n";
  ASSERT_EQ(game.Run(*proof + next, "15 to 16"), 0) << game.Log();
  // The first hand points at the lower floor; the second shows once the first strike is over.
  auto hand = [](int floor, bool shown) {
    return "expect active \"/Main/LevelManager/Level 16/map0/Castles/Castle1/Floor" + std::to_string(floor) +
           "/Hand\" == " + (shown ? "true" : "false") + "\n";
  };
  const std::string hands = hand(0, true) + hand(1, false) + TapFloor(0) + "wait 0.1\n" + hand(0, false) +
                            "until call @CastleManager CanTap == true 20\nwait 0.1\n" + hand(1, true);
  EXPECT_EQ(game.Run(hands, "hands"), 0) << game.Log();
}

TEST(CastleLevelProof, TheHintIsRecordedFromTheFloorTaps) {
  CastleGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  const std::string script = "call @HintManager SetMakingHint true\n" + Start(17) + TapFloor(1) + TapFloor(0) +
                             TapFloor(1) +
                             "until get @GameController isLevelDone == true 25\n"
                             "expect call @HintManager GetHintSteps 17 == [2,1,3]\n";
  EXPECT_EQ(game.Run(script, "hint"), 0) << game.Log();
}
