// The merge board in the real main scene: its layout from a record, the chain under the finger,
// the hero's look, the release and the fight's outcome; and every shipped merge level won by its
// proof and lost by a wrong chain. Levels are started directly (the catalogue reaches 51 only
// once the Block levels before it ship).
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <vector>

#include "mechanics/merge/MergeLevelController.h"
#include "mechanics/merge/MergeManager.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
struct MergeGame : tktest::MainSceneGame {
  MergeGame() : MainSceneGame("merge-board") {}
  // Starts a merge level of the shipped data; false when the game or the level did not start.
  bool Start(int level) {
    return error.empty() &&
           Run("wait 2\ncall @GameController SetUp " + std::to_string(level) + " Block false false\nwait 0.5\n", "start") == 0 &&
           Board() && Board()->level == level;
  }
  // Plays `level` on a board of the record instead (the outcome still goes to `level`).
  bool StartWith(int level, const LevelMergeData& record) {
    if (!Start(level)) return false;
    Board()->SetUp(record);
    return Run("frames 2\n", "board") == 0;
  }
  MergeManager* Board() const { return MergeManager::Instance; }
  // down on the first cell, move through the rest, optionally release: the script's lines.
  std::string Drag(const std::vector<int>& ids, bool release = true) const {
    std::ostringstream s;
    for (size_t i = 0; i < ids.size(); ++i) {
      const tk::Vec2 p = Board()->CellPosition(ids[i]);
      s << (i == 0 ? "down " : "move ") << p.x << " " << p.y << "\n";
    }
    if (release && !ids.empty()) {
      const tk::Vec2 p = Board()->CellPosition(ids.back());
      s << "up " << p.x << " " << p.y << "\n";
    }
    return s.str();
  }
  std::string Stats(int level) { return "call PrefInfo GetLevelStats " + std::to_string(level) + " Block"; }
};

LevelMergeData Board(int width, int height, std::vector<int> data, int first, int boss, int hero) {
  LevelMergeData d;
  d.level = 51, d.width = width, d.height = height, d.data = std::move(data), d.firstCell = first;
  d.bossHealth = boss, d.heroHealth = hero;
  return d;
}

// Five hero cells in the bottom row of a 6 × 5 board (ids 4, 9, 14, 19, 24), the start at 4.
LevelMergeData Row(int boss, int hero) {
  std::vector<int> data(30, 0);
  for (int c = 0; c < 5; ++c) data[size_t(4 + 5 * c)] = 1;
  data[3] = 2;  // a rock above the start
  return Board(6, 5, data, 4, boss, hero);
}
}  // namespace

TEST(MergeBoard, LaysBothBoardShapesOutByThePitch) {
  struct Case {
    int width, height;
    std::vector<float> xs, ys;
  };
  const Case cases[] = {
      {6, 5, {-1.7f, -1.02f, -0.34f, 0.34f, 1.02f, 1.7f}, {2.04f, 1.36f, 0.68f, 0, -0.68f}},
      {4, 4, {-1.2f, -0.4f, 0.4f, 1.2f}, {2.0f, 1.2f, 0.4f, -0.4f}},
  };
  MergeGame game;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " × " << c.height);
    std::vector<int> data(size_t(c.width * c.height), 1);
    ASSERT_TRUE(game.StartWith(51, Board(c.width, c.height, data, 0, 10, 5))) << game.Log();
    for (int col = 0; col < c.width; ++col)
      for (int row = 0; row < c.height; ++row) {
        const Cell* cell = game.Board()->cells[size_t(row + c.height * col)].get();
        EXPECT_EQ(cell->id, row + c.height * col);
        EXPECT_NEAR(cell->transform().localPosition().x, c.xs[size_t(col)], 1e-4f);
        EXPECT_NEAR(cell->transform().localPosition().y, c.ys[size_t(row)], 1e-4f);
      }
    int shown = 0;
    for (auto& cell : game.Board()->cells) shown += cell->gameObject()->activeSelf();
    EXPECT_EQ(shown, c.width * c.height);
    EXPECT_FLOAT_EQ(game.Board()->scaleMultiply, c.height == 5 ? 0.85f : 1.0f);
  }
}

TEST(MergeBoard, TheHeroCellsLookFollowsItsHealth) {
  const std::pair<int, const char*> cases[] = {{5, "idle"}, {6, "idle_shield1"}, {15, "idle_shield2"},
                                               {16, "idle_shield3"}, {20, "idle_shield3"}, {25, "idle"}};
  MergeGame game;
  for (auto [health, look] : cases) {
    ASSERT_TRUE(game.StartWith(51, Row(10, health))) << game.Log();
    const Cell* start = game.Board()->cells[4].get();
    EXPECT_EQ(start->anim->CurrentAnimationName(0), look) << "health " << health;
    EXPECT_EQ(start->lvText->text, std::to_string(health));
    EXPECT_FALSE(game.Board()->cells[0]->heroObj->activeSelf());  // an empty cell shows no hero
  }
}

TEST(MergeBoard, TheChainFollowsTheFingerAndStepsBack) {
  MergeGame game;
  ASSERT_TRUE(game.StartWith(51, Row(100, 10))) << game.Log();
  MergeManager* board = game.Board();
  // Without a press on the start cell, touching and crossing other cells chains nothing.
  ASSERT_EQ(game.Run(game.Drag({9, 14}), "no start"), 0) << game.Log();
  EXPECT_TRUE(board->ChainIds().empty());
  EXPECT_FALSE(board->isDown);
  // Out and back: stepping onto the cell before the last undoes the step, down to the start.
  ASSERT_EQ(game.Run(game.Drag({4, 9, 14, 9, 4}, false), "out and back"), 0) << game.Log();
  EXPECT_EQ(board->ChainIds(), std::vector<int>{4});
  EXPECT_FALSE(board->cells[9]->isSelected);
  // Still dragging: a rock and a cell away from the chain's end are refused.
  std::ostringstream moves;
  for (int id : {3, 9, 14, 19, 0}) moves << "move " << board->CellPosition(id).x << " " << board->CellPosition(id).y << "\n";
  ASSERT_EQ(game.Run(moves.str(), "refusals"), 0) << game.Log();
  EXPECT_EQ(board->ChainIds(), (std::vector<int>{4, 9, 14, 19}));
  EXPECT_FLOAT_EQ(board->hero->toScale.x, board->hero->scale.x * (4.0f / 5 + 1));
}

TEST(MergeBoard, ReleasingTheStartCellAloneChangesNothing) {
  MergeGame game;
  ASSERT_TRUE(game.StartWith(51, Row(10, 10))) << game.Log();
  ASSERT_EQ(game.Run(game.Drag({4}) + "wait 1\n", "release one"), 0) << game.Log();
  EXPECT_FALSE(game.Board()->isAttacking);
  EXPECT_FALSE(game.Board()->isDown);
  EXPECT_TRUE(game.Board()->ChainIds().empty());
  EXPECT_FALSE(game.Board()->cells[4]->isSelected);
  // The board still takes a chain, and it wins (20 against 10).
  ASSERT_EQ(game.Run(game.Drag({4, 9}) + "until get @GameController isLevelDone == true 15\nexpect " + game.Stats(51) +
                         " == \"31\"\n",
                     "then a chain"),
            0)
      << game.Log();
}

TEST(MergeBoard, TheHeroMustBeatTheBossHealth) {
  // Power 5 × 10 = 50: against 50 the hero loses, against 49 it wins.
  for (auto [boss, wins] : {std::pair{50, false}, std::pair{49, true}}) {
    SCOPED_TRACE(testing::Message() << "boss " << boss);
    MergeGame game;
    ASSERT_TRUE(game.StartWith(51, Row(boss, 10))) << game.Log();
    const std::string outcome = wins ? "expect " + game.Stats(51) + " == \"31\"\n" : "expect " + game.Stats(51) + " != \"31\"\n";
    ASSERT_EQ(game.Run(game.Drag({4, 9, 14, 19, 24}) + "expect get @MergeManager isAttacking == true\n"
                       "until get @GameController isLevelDone == true 15\n" + outcome,
                       "fight"),
              0)
        << game.Log();
  }
}

// Each shipped merge level: its proof wins it, and a wrong chain (one the board allows that
// falls short of the boss) loses it. One case a level, so that they run side by side.
struct MergeLevelCase {
  int level;
  std::vector<int> wrongChain;
};
void PrintTo(const MergeLevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class MergeLevels : public testing::TestWithParam<MergeLevelCase> {};

TEST_P(MergeLevels, TheProofWinsAndAWrongChainLoses) {
  const MergeLevelCase& c = GetParam();
  const std::string proof = "proofs/Block/Level " + std::to_string(c.level) + ".txt";
  auto script = tk::Assets::ReadText(proof);
  ASSERT_TRUE(script) << script.error().ToString();
  {
    MergeGame game;
    ASSERT_TRUE(game.error.empty()) << game.error;
    EXPECT_EQ(game.Run("wait 2\n" + *script, proof), 0) << game.Log();
  }
  MergeGame game;
  ASSERT_TRUE(game.Start(c.level)) << game.Log();
  ASSERT_EQ(game.Run(game.Drag(c.wrongChain) + "expect get @MergeManager isAttacking == true\n"
                     "until call ScreenQuery Shown == [\"ResultPanelFail\"] 15\n"
                     "expect " + game.Stats(c.level) + " != \"31\"\n",
                     "wrong chain"),
            0)
      << game.Log();
  EXPECT_EQ(game.Board()->ChainIds(), c.wrongChain);
}

INSTANTIATE_TEST_SUITE_P(
    Block, MergeLevels,
    testing::Values(MergeLevelCase{51, {3, 7, 6}}, MergeLevelCase{52, {3, 2, 1, 0}},
                    MergeLevelCase{55, {3, 2, 1, 0, 4, 8, 9, 13, 17, 16}},
                    MergeLevelCase{56, {4, 9, 14, 13, 18, 23, 22, 21, 20}},
                    MergeLevelCase{59, {4, 9, 8, 3, 2, 1, 6, 11, 10, 15, 20, 25, 26, 27, 22, 23, 24, 29}},
                    MergeLevelCase{64, {4, 9, 8, 7, 2, 1, 0, 5, 10, 15, 16, 21, 26, 27, 28, 23, 24}},
                    MergeLevelCase{70, {4, 9, 8, 7, 2, 1, 0, 5, 10, 15, 20, 25, 26, 27, 28, 29, 24, 19, 18, 13}},
                    MergeLevelCase{77, {4, 9, 14, 13, 18, 23, 28, 27, 26, 21, 16, 11, 10, 5, 0, 1, 2, 7}},
                    MergeLevelCase{85, {4, 9, 8, 7, 2, 1, 0, 5, 10, 15, 20, 21, 26, 27, 28, 23, 18, 17}},
                    MergeLevelCase{94, {4, 9, 14, 19, 18, 23, 28, 29}}),
    [](const testing::TestParamInfo<MergeLevelCase>& info) { return "Level" + std::to_string(info.param.level); });

TEST(MergeBoard, TheHintButtonDrawsTheRecordedChainUntilTheFight) {
  MergeGame game;
  ASSERT_TRUE(game.Start(51)) << game.Log();
  ASSERT_EQ(game.Run("pref-set-int Hint 3\ntap-ui /Main/UI/Panels/GameUI/Bottom/Hint\nwait 0.5\n", "hint"), 0) << game.Log();
  MergeManager* board = game.Board();
  const std::vector<tk::Vec2>& line = board->hintLine->points;
  ASSERT_EQ(line.size(), 6u);  // the record's six cells, start first
  EXPECT_NEAR(line.front().x, board->CellPosition(3).x, 1e-4f);
  EXPECT_NEAR(line.back().y, board->CellPosition(15).y, 1e-4f);
  // The flash runs over the cells in turn (the start cell never flashes).
  const tk::Color rest = board->cells[7]->normalColor;
  bool flashed = false;
  for (int frame = 0; frame < 90 && !flashed; ++frame) {
    ASSERT_EQ(game.Run("frames 1\n", "flash"), 0);
    for (int id : {7, 6, 2, 11, 15}) flashed |= !(board->cells[size_t(id)]->groundSR->color == rest);
  }
  EXPECT_TRUE(flashed);
  // Committing a chain ends the hint: the line goes and no cell stays lit.
  ASSERT_EQ(game.Run(game.Drag({3, 7}) + "frames 3\n", "commit"), 0) << game.Log();
  EXPECT_TRUE(board->hintLine->points.empty());
  for (int id : {6, 2, 11, 15}) EXPECT_EQ(board->cells[size_t(id)]->groundSR->color, rest) << "cell " << id;
}

TEST(MergeBoard, RecordingWritesTheCommittedChainAsTheHint) {
  MergeGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Run("wait 2\ncall @HintManager SetMakingHint true\n", "record"), 0) << game.Log();
  ASSERT_TRUE(game.Start(52)) << game.Log();
  const std::vector<int> chain = {3, 7, 11, 10, 9, 13};  // a winning chain other than the shipped hint
  ASSERT_EQ(game.Run(game.Drag(chain) + "until get @GameController isLevelDone == true 15\n"
                     "expect call @HintManager GetHintSteps 52 == [3,7,11,10,9,13]\n",
                     "recorded"),
            0)
      << game.Log();
}
