// The level catalogue: asset paths with the A/B suffix, reuse of the selected map, missing
// assets, and the merge-board levels.
#include "tests/flow/FlowTestScene.h"

namespace {

struct PathCase { int group; int level; GameMode mode; const char* path; const char* loadedRoot; };

class LevelPaths : public FlowTestScene, public ::testing::WithParamInterface<PathCase> {};

TEST_P(LevelPaths, SuffixOnlyForListedBlockLevelsOfAGroup) {
  const PathCase& c = GetParam();
  store->SetInt("LevelGroup", c.group);
  EXPECT_EQ(levels->GetLevelPath(c.level, c.mode), c.path);
  ASSERT_TRUE(levels->SetUp(c.level, c.mode));
  EXPECT_EQ(Map()->gameObject()->name, c.loadedRoot);
  EXPECT_EQ(Map()->gameObject()->parent(), levels->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Table, LevelPaths,
                         ::testing::Values(PathCase{2, 6, GameMode::Block, "levels/Block/Level 6-2", "Level 6-2"},
                                           PathCase{2, 8, GameMode::Block, "levels/Block/Level 8", "Level 8"},
                                           PathCase{0, 6, GameMode::Block, "levels/Block/Level 6", "Level 6"},
                                           PathCase{2, 6, GameMode::Dungeon, "levels/Dungeon/Level 6", "Level 6"}));

TEST_F(FlowTestScene, SameLevelTwiceReusesTheLoadedMap) {
  ASSERT_TRUE(levels->SetUp(1, GameMode::Block));
  LevelMap* first = Map();
  Frame();
  ASSERT_TRUE(levels->SetUp(1, GameMode::Block));
  Frame();
  EXPECT_EQ(Map(), first);
  EXPECT_EQ(levels->gameObject()->childCount(), 1u);
  EXPECT_EQ(first->t, 2);  // set up (and copied) again
  EXPECT_TRUE(first->gameObject()->activeSelf());
}

TEST_F(FlowTestScene, ANewLevelReplacesThePreviousMap) {
  Play(1);
  tk::Ref<tk::GameObject> previous = Map()->gameObject();
  Play(2);
  EXPECT_FALSE(previous);
  EXPECT_EQ(Map()->gameObject()->name, "Level 2");
  EXPECT_EQ(levels->gameObject()->childCount(), 1u);
}

TEST_F(FlowTestScene, MissingLevelTakesThePlayerHomeWithProgressUntouched) {
  Play(1);
  tk::Ref<tk::GameObject> previous = Map()->gameObject();
  PrefInfo::SetRewardProgress(10);
  size_t keys = store->KeyCount();
  // The catalogue alone refuses, leaving its map as it was.
  EXPECT_FALSE(levels->SetUp(99, GameMode::Block));
  EXPECT_EQ(Map()->gameObject(), previous.get());
  gc->SetUp(99, GameMode::Block, false, false);
  Frame();
  EXPECT_FALSE(previous);  // the level was left for the home screen
  EXPECT_EQ(Map(), nullptr);
  EXPECT_FALSE(gc->isLevelDone);
  EXPECT_EQ(store->KeyCount(), keys);
  EXPECT_EQ(PrefInfo::GetRewardProgress(), 10);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("levels/Block/Level 99"), std::string::npos) << errors.front();
}

TEST_F(FlowTestScene, AMissingVariantPlaysThePlainLevel) {
  store->SetInt("LevelGroup", 2);
  levels->abTestLevels = {6, 8};
  EXPECT_EQ(levels->GetLevelPath(6, GameMode::Block), "levels/Block/Level 6-2");
  EXPECT_EQ(levels->GetLevelPath(8, GameMode::Block), "levels/Block/Level 8");  // no "Level 8-2"
  ASSERT_TRUE(levels->SetUp(8, GameMode::Block));
  EXPECT_EQ(Map()->gameObject()->name, "Level 8");
}

TEST_F(FlowTestScene, ShippedLevelsCountUpToTheFirstMissingNumber) {
  // Block: files 1, 2 (3 is neither a file nor a merge level); Dungeon: 1 (then 6); IQ: none from 1.
  EXPECT_EQ(LevelManager::CountShippedLevels(GameMode::Block), 2);
  EXPECT_EQ(LevelManager::CountShippedLevels(GameMode::Dungeon), 1);
  EXPECT_EQ(LevelManager::CountShippedLevels(GameMode::IQ), 0);
  EXPECT_EQ(LevelManager::CountShippedLevels(GameMode::Tower), 0);
}

TEST_F(FlowTestScene, MergeLevelsUseThePermanentMergeMap) {
  Play(1);
  tk::Ref<tk::GameObject> previous = Map()->gameObject();
  Play(5);
  EXPECT_EQ(Map(), merge);
  EXPECT_FALSE(previous);
  ASSERT_TRUE(merge->data.has_value());
  EXPECT_EQ(merge->data->level, 5);
  // Leaving the merge level for a loaded one keeps the merge map alive.
  Play(1);
  EXPECT_EQ(Map()->gameObject()->name, "Level 1");
  EXPECT_NE(MergeLevelController::Instance, nullptr);
  EXPECT_FALSE(merge->IsDestroyed());
}

TEST_F(FlowTestScene, MergeRecordsOnlyCountForBlock) {
  EXPECT_TRUE(merge->CheckExist(5));
  EXPECT_FALSE(merge->CheckExist(6));
  // Dungeon level 6 is a loaded map although the merge data is asked about every mode.
  Play(6, GameMode::Dungeon);
  EXPECT_NE(Map(), merge);
}

TEST_F(FlowTestScene, NoMergeDataAssetMeansNoMergeLevel) {
  tk::Assets::SetRoot(TK_FIXTURES "/flow/levels");
  merge->Init();
  EXPECT_FALSE(merge->levelData.has_value());
  EXPECT_FALSE(merge->CheckExist(5));
}

}  // namespace
