// A route level file under its TapLevelMap: every play runs on a fresh copy whose platforms,
// arrows and roads refer to that copy, and the copy plays to a win.
#include "RouteScene.h"
#include "mechanics/platforms/TapLevelMap.h"

using TapLevelMapRoute = RouteScene;

TEST_F(TapLevelMapRoute, EachPlayRunsOnItsOwnCopy) {
  tk::GameObject* root = Route("RouteLevel");
  auto* map = root->GetComponent<TapLevelMap>();
  ASSERT_TRUE(map);
  for (int play = 0; play < 2; ++play) {
    outcomes.clear();
    map->SetUp(1);
    ASSERT_TRUE(map->Context());
    map->Context()->SetHost(&testLevel);  // the play reports to the test
    Frames(6);
    tk::GameObject* content = map->content.get();
    ASSERT_TRUE(content);
    Platform* start = content->Find("Platforms/Start")->GetComponent<Platform>();
    PlatformManager* platforms = PlatformManager::Of(*start);  // this play's, not the last one made
    ASSERT_TRUE(platforms);
    EXPECT_EQ(platforms->gameObject(), content->Find("Platforms"));
    Platform* goal = content->Find("Platforms/Goal")->GetComponent<Platform>();
    ASSERT_EQ(platforms->platforms.size(), 2u);
    EXPECT_EQ(goal->id, 1);
    EXPECT_EQ(start->linkedPlatform.at(0).get(), goal);
    EXPECT_EQ(start->stocks.at(0)->platform.get(), start);
    ASSERT_TRUE(ArrowShown(start, 0)) << "play " << play;
    ASSERT_EQ(platforms->liners.size(), 1u);
    EXPECT_TRUE(platforms->liners[0]->Joins(start, goal));

    TapPlatform(goal);
    ASSERT_TRUE(PlayUntil([&] { return !outcomes.empty(); }, 8)) << "play " << play;
    EXPECT_EQ(outcomes, std::vector<std::string>{"win"});
    EXPECT_EQ(content->Find("Dynamic/Heroes")->GetComponent<CharacterGroup>()->amount, 6);
    EXPECT_TRUE(goal->flag->ShowsAlly());
  }
}

TEST_F(TapLevelMapRoute, AReplacedPlayReachesOnlyItsOwnCopyAndReportsNothing) {
  tk::GameObject* root = Route("RouteLevel");
  auto* map = root->GetComponent<TapLevelMap>();
  ASSERT_TRUE(map);
  map->SetUp(1);
  map->Context()->SetHost(&testLevel);
  Frames(6);
  LevelContext* oldPlay = map->Context();
  CharacterGroup* oldHeroes = map->content->Find("Dynamic/Heroes")->GetComponent<CharacterGroup>();
  GroupManager* oldGroups = oldHeroes->Registry();
  ASSERT_TRUE(oldGroups);
  Platform* oldStart = map->content->Find("Platforms/Start")->GetComponent<Platform>();

  // A retry: the new copy wakes in this frame while the old one still runs to its end.
  map->SetUp(1);
  map->Context()->SetHost(&testLevel);
  ASSERT_NE(map->Context(), oldPlay);
  GroupManager* groups = map->Context()->FindGroups();
  ASSERT_TRUE(groups);
  EXPECT_NE(groups, oldGroups);
  EXPECT_EQ(oldHeroes->Registry(), oldGroups) << "the old crowd still finds its own registry";
  // Its taps, sounds and crowds stay in its own play: nothing reaches the new play's recorders
  // and the new registry plans the paths of the new copy's crowds only.
  map->Context()->SetSounds(&testLevel);
  map->Context()->SetHintSteps(&testLevel);
  oldPlay->SetSounds(&testLevel);
  oldPlay->SetHintSteps(&testLevel);
  oldStart->OnSelect(oldStart);
  BattleFx::PlaySfx(*oldHeroes, BattleFx::kSfxSmoke, 1);
  EXPECT_TRUE(testLevel.hintSteps.empty()) << "the replaced play's tap became a hint step";
  EXPECT_TRUE(testLevel.sounds.empty()) << "the replaced play's sound played";
  const size_t crowds = map->Context()->gameObject()->GetComponentsInChildren<CharacterGroup>(true).size();
  EXPECT_LE(groups->onRefreshPath.Count(), crowds) << "old crowds listen to the new registry";
  EXPECT_GE(oldGroups->onRefreshPath.Count(), 1u);
  oldGroups->AddToMovingGroup(oldHeroes);
  oldGroups->ManualLose();  // what an old crowd's contact would report
  oldHeroes->OnExplode(100);
  Frames(6);
  EXPECT_TRUE(testLevel.outcomes.empty()) << "the replaced play's loss reached the new one";
  EXPECT_FALSE(groups->isMoving());
  EXPECT_FALSE(map->isFinished);
}
