// Level maps: fresh copies per play, the kind flags from the figures, the first report of a play,
// rewarded skips during the waits, and the merge map's immediate win.
#include "tests/flow/FlowTestScene.h"

#include "mechanics/connect/ConnectLevelMap.h"
#include "mechanics/pins/NormalLevelMap.h"

namespace {

// Presses the rewarded skip from inside a frame (as the heads-up panel's button would).
class SkipPresser : public tk::Component {
  TK_COMPONENT(SkipPresser, tk::Component)
 public:
  bool armed = false;
  void Update() override {
    if (!armed) return;
    armed = false;
    GameController::Instance->OnSkipRewarded(true);
  }
};
TK_REGISTER_COMPONENT(SkipPresser) {}

TEST_F(FlowTestScene, RetryPlaysAFreshCopyOfTheAuthoredMap) {
  Play(1);
  LevelMap* map = Map();
  EXPECT_EQ(map->content->name, "map0");
  tk::Ref<tk::GameObject> first = map->content;
  first->Find("Dynamic/Hero")->name = "Changed";
  gc->Retry();
  Frame();
  EXPECT_FALSE(first);
  EXPECT_EQ(map->content->name, "map1");
  EXPECT_NE(map->content->Find("Dynamic/Hero"), nullptr);
  ASSERT_EQ(map->gameObject()->childCount(), 2u);  // the authored map and the live copy
  EXPECT_EQ(map->gameObject()->GetChild(0), map->tempMap.get());
  EXPECT_FALSE(map->tempMap->activeSelf());
  EXPECT_EQ(map->dynamicContent.get(), map->content->GetChild(0));
  EXPECT_TRUE(map->dynamicContent->activeInHierarchy());
}

TEST_F(FlowTestScene, KindFlagsComeFromTheFigures) {
  Play(2);  // a princess and a boss (inside an inactive group)
  EXPECT_TRUE(Map()->isPrincess);
  EXPECT_TRUE(Map()->isBossLevel);
  EXPECT_FALSE(Map()->isDragonLevel);
  EXPECT_FALSE(Map()->isChestLevel);
  Play(1);  // a hero only: the boss flag of construction is cleared
  EXPECT_FALSE(Map()->isBossLevel);
  EXPECT_FALSE(Map()->isPrincess);
}

TEST_F(FlowTestScene, ConnectMapsKeepTheirFlags) {
  Play(1, GameMode::Dungeon);
  ASSERT_NE(dynamic_cast<ConnectLevelMap*>(Map()), nullptr);
  EXPECT_TRUE(Map()->isBossLevel);
  EXPECT_FALSE(Map()->isPrincess);
}

TEST_F(FlowTestScene, LoseThenFinishReportsOnlyTheLoss) {
  Play(1);
  Map()->Lose();
  Map()->Finish();
  Seconds(0.9f);
  EXPECT_FALSE(gc->isLevelDone);
  Seconds(0.2f);
  EXPECT_EQ(Losses(), 1);
  EXPECT_EQ(Wins(), 0);
}

TEST_F(FlowTestScene, RewardedSkipDuringTheLossWaitWins) {
  Play(1);
  Map()->Lose();
  Seconds(0.5f);
  gc->OnSkipRewarded(true);
  EXPECT_FALSE(gc->isLevelDone);  // the loss wait still runs
  Seconds(0.6f);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(Losses(), 0);
  EXPECT_FALSE(gc->isInstantWin);
  EXPECT_EQ(Stats(1), "31");
}

TEST_F(FlowTestScene, WinIsReportedAfterOneSecond) {
  Play(1);
  Map()->Finish();
  Seconds(0.9f);
  EXPECT_FALSE(gc->isLevelDone);
  Seconds(0.2f);
  EXPECT_TRUE(gc->isLevelDone);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(FlowTestScene, RewardedSkipDuringTheWinWaitReportsInTheSameFrame) {
  auto* presser = scene->CreateObject("Presser")->AddComponent<SkipPresser>();
  Play(1);
  Map()->Finish();
  Seconds(0.3f);
  presser->armed = true;
  Frame();
  EXPECT_TRUE(gc->isLevelDone);
  EXPECT_FALSE(gc->isInstantWin);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(FlowTestScene, RewardedSkipBeforeAnyReportWinsAtOnceAndCheers) {
  Play(1);
  Map()->hero = Map()->content->Find("Dynamic/Hero");
  auto* figure = Map()->hero->GetComponent<Character>();
  ASSERT_NE(figure, nullptr);
  figure->anim = Map()->hero->AddComponent<tk::SkeletonAnimation>();
  gc->OnSkipRewarded(true);
  EXPECT_TRUE(gc->isLevelDone);
  EXPECT_EQ(figure->anim->CurrentAnimationName(0), "win1");
}

TEST_F(FlowTestScene, CheckWinsOnTheLastEnemy) {
  Play(1);  // enemyCount 2
  Map()->Check();
  Seconds(1.1f);
  EXPECT_FALSE(gc->isLevelDone);
  Map()->Check();
  Seconds(1.1f);
  EXPECT_TRUE(gc->isLevelDone);
}

TEST_F(FlowTestScene, MergeMapReportsAWinInTheSameFrame) {
  Play(5);
  ASSERT_EQ(Map(), merge);
  merge->Finish();
  EXPECT_TRUE(gc->isLevelDone);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(FlowTestScene, MergeMapReportsALossAfterAShortWait) {
  Play(5);
  merge->Lose();
  merge->Finish();  // the controller's latch is not set yet: this win counts
  EXPECT_EQ(Wins(), 1);
  Seconds(0.5f);
  EXPECT_EQ(Losses(), 0);
  Play(5);
  merge->Lose();
  Seconds(0.3f);
  EXPECT_FALSE(gc->isLevelDone);
  Seconds(0.15f);
  EXPECT_EQ(Losses(), 1);
}

TEST_F(FlowTestScene, MergeTutorialOnlyOnLevelFiftyOne) {
  Play(51);
  EXPECT_TRUE(merge->tutObj->activeSelf());
  Play(5);
  EXPECT_FALSE(merge->tutObj->activeSelf());
}

TEST_F(FlowTestScene, ReleasingAPinHidesTheTutorial) {
  Play(1);
  auto* map = dynamic_cast<NormalLevelMap*>(Map());
  ASSERT_NE(map, nullptr);
  map->tutObj = scene->CreateObject("Tutorial");
  map->tutObj->SetActive(false);
  Play(1);
  EXPECT_TRUE(map->tutObj->activeSelf());
  map->OnDrag();
  EXPECT_FALSE(map->tutObj->activeSelf());
}

}  // namespace
