// The level controller: the end-of-level latch, progress writes, the IQ rewind, the rating
// request, random levels, the gift progress reset and the skip of a lost level.
#include "tests/flow/FlowTestScene.h"

#include <set>

#include "services/MasterAdsController.h"
#include "state/CoinManager.h"

namespace {

TEST_F(FlowTestScene, FinishThenGameOverRunsOnlyTheWinPath) {
  Play(1);
  gc->FinishLevel();
  // The first outcome closes the latch, so the loss after the win is ignored, and so is the second
  // finish.
  gc->GameOver();
  EXPECT_TRUE(gc->isLevelDone);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(Losses(), 0);
  gc->FinishLevel();
  EXPECT_EQ(Wins(), 1);
}

TEST_F(FlowTestScene, GameOverThenFinishWritesNoProgress) {
  Play(1);
  gc->GameOver();
  gc->FinishLevel();
  EXPECT_EQ(Losses(), 1);
  EXPECT_EQ(Wins(), 0);
  // The two digits are the values given to SetLevelStats in order, the stars first: 01 is a level
  // opened without stars, 31 one won with three.
  EXPECT_EQ(Stats(1), "01");
  EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 1);
}

TEST_F(FlowTestScene, FirstWinThenReplayOfBlockLevelOne) {
  scene->CreateObject("Coins")->AddComponent<CoinManager>();
  Play(1);
  gc->FinishLevel();
  EXPECT_EQ(Stats(1), "31");
  EXPECT_EQ(Stats(2), "01");
  EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 2);
  EXPECT_EQ(PrefInfo::GetRewardProgress(), 1);
  // The reward of a first win is 30 coins and one gem. It is held on the controller here and has
  // not reached the purse yet.
  EXPECT_EQ(gc->currentEarnedCoin, 30);
  EXPECT_EQ(gc->currentEarnedGem, 1);
  EXPECT_EQ(PrefInfo::GetCoin(), 0);  // the win screen pays
  EXPECT_EQ(PrefInfo::GetGem(), 0);

  gc->Retry();  // waits: the win is decided and its screen not open yet
  EXPECT_TRUE(gc->isLevelDone);
  Seconds(1.6f);  // the win sequence runs out
  gc->Retry();
  Frame();
  EXPECT_EQ(gc->currentEarnedCoin, 0);
  gc->FinishLevel();
  // A replay earns 2 coins and no gem, and neither the next level nor the gift progress moves
  // again.
  EXPECT_EQ(gc->currentEarnedCoin, 2);
  EXPECT_EQ(gc->currentEarnedGem, 0);
  EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 2);
  EXPECT_EQ(PrefInfo::GetRewardProgress(), 1);
}

TEST_F(FlowTestScene, ReplayKeepsTheStarsOfTheNextLevel) {
  // Level 2 already has three stars; winning level 1 opens level 2 and must not set it back to 01.
  PrefInfo::SetLevelStats(2, GameMode::Block, 3, 1);
  Play(1);
  gc->FinishLevel();
  EXPECT_EQ(Stats(2), "31");
}

// The next IQ level before the loss, and the level the player is sent back to.
struct RewindCase { int next; int rewound; };
class IqRewind : public FlowTestScene, public ::testing::WithParamInterface<RewindCase> {};

TEST_P(IqRewind, LossGoesBackAtMostFiveLevelsWithinTheBlockOfTen) {
  PrefInfo::SetTotalUnlockedLevel(GetParam().next, GameMode::IQ);
  Play(11, GameMode::IQ);
  // The flag is raised by hand in place of an open panel, and the flow waits until it drops.
  rewind->isShowing = true;
  gc->GameOver();
  EXPECT_EQ(Losses(), 1);
  EXPECT_EQ(PrefInfo::GetEnergy(), 3);  // emptied, then refilled by the rewind
  EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::IQ), GetParam().rewound);
  Seconds(1.5f);
  EXPECT_EQ(gc->currentLevel, 11);  // the rewind panel is still showing
  rewind->isShowing = false;
  Frame();
  EXPECT_EQ(gc->currentLevel, GetParam().rewound);
  EXPECT_EQ(Map()->gameObject()->name, "Level " + std::to_string(GetParam().rewound));
  EXPECT_FALSE(gc->isLevelDone);
}

// The target is the larger of next - 5 and the first level of the block of ten: 17 gives 12, 13
// stops at 11 instead of 8, and 21 stays because it opens its block.
INSTANTIATE_TEST_SUITE_P(Table, IqRewind, ::testing::Values(RewindCase{17, 12}, RewindCase{13, 11}, RewindCase{21, 21}));

struct RateCase { bool rated; };
// Runs the step from level 10 to 11 twice, with the player rating the game or closing the panel
// without rating.
class RateAfterTen : public FlowTestScene, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateAfterTen, LevelElevenWaitsForTheRatePanel) {
  Play(10);
  gc->FinishLevel();
  rate->isShowing = true;
  // Both flags are up from the start. Without a rating the message flag is not waited for, so
  // level 11 starts while it is still true.
  message->isShowing = true;
  gc->NextLevel();
  Seconds(2.0f);
  EXPECT_EQ(gc->currentLevel, 10);
  // The rating is stored before the panel closes, since the flow then decides whether to wait for
  // the message too.
  if (GetParam().rated) store->SetInt("Rate", 1);
  rate->isShowing = false;
  Frame();
  if (GetParam().rated) {
    EXPECT_EQ(gc->currentLevel, 10);  // the thank-you message is showing
    message->isShowing = false;
    Frame();
  }
  EXPECT_EQ(gc->currentLevel, 11);
}

INSTANTIATE_TEST_SUITE_P(Table, RateAfterTen, ::testing::Values(RateCase{false}, RateCase{true}));

TEST_F(FlowTestScene, NoRateRequestOnceRated) {
  store->SetInt("Rate", 1);
  // The panel flag is up, yet one frame is enough to reach level 11: a stored rating skips the
  // wait.
  rate->isShowing = true;
  Play(10);
  gc->FinishLevel();
  gc->NextLevel();
  Frame();
  EXPECT_EQ(gc->currentLevel, 11);
}

TEST_F(FlowTestScene, RandomLevelsStayBetweenThirtyAndTheLastButOne) {
  // With 33 levels the draw covers 30 to 32 and leaves out the last. Forty draws make it very
  // unlikely that one of the three is never seen.
  levels->totalLevels[0] = 33;
  gc->isPlayRandom = true;
  Play(30);
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    gc->NextLevel();
    Frame();
    seen.insert(gc->currentLevel);
  }
  EXPECT_EQ(seen, (std::set<int>{30, 31, 32}));
  // With random play off in the settings the next level follows.
  store->SetInt("RandomLevel", 0);
  Play(30);
  gc->NextLevel();
  Frame();
  EXPECT_EQ(gc->currentLevel, 31);
}

TEST_F(FlowTestScene, AfterTheLastBlockLevelGoesHome) {
  levels->totalLevels[0] = 32;
  Play(32);
  // The reference turns false when its object is destroyed, which a bare pointer could not show.
  tk::Ref<tk::GameObject> map = Map()->gameObject();
  gc->NextLevel();
  Frame();
  EXPECT_FALSE(map);
  EXPECT_EQ(Map(), nullptr);
  EXPECT_EQ(levels->currentLevel, 9999);
}

TEST_F(FlowTestScene, GiftProgressOfTenIsResetBySetUp) {
  // Ten or more is cleared and nine is kept; the set-up inside Play does it.
  for (auto [before, after] : {std::pair{10, 0}, std::pair{12, 0}, std::pair{9, 9}}) {
    PrefInfo::SetRewardProgress(before);
    Play(1);
    EXPECT_EQ(PrefInfo::GetRewardProgress(), after) << before;
  }
}

TEST_F(FlowTestScene, SkippingALostLevelPaysAtOnceAndMovesOn) {
  Play(1);
  gc->GameOver();
  // The skip pays the same 30 coins and one gem as a first win, but straight into the purse, and
  // it reopens the latch by setting up level 2.
  gc->QuickSkip2();
  Frame();
  EXPECT_EQ(PrefInfo::GetCoin(), 30);
  EXPECT_EQ(PrefInfo::GetGem(), 1);
  EXPECT_EQ(Stats(1), "31");
  EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 2);
  EXPECT_EQ(gc->currentLevel, 2);
  EXPECT_FALSE(gc->isLevelDone);
}

TEST_F(FlowTestScene, SetUpCountsTheLevelForAdPacingAndArmsInput) {
  auto* ads = scene->CreateObject("Ads")->AddComponent<MasterAdsController>();
  Play(1);
  // Switched off by hand, so the later check shows that the retry's set-up turns it on again.
  gc->canDrawPin = false;
  gc->Retry();
  Frame();
  // One for Play and one for Retry, as both set the level up.
  EXPECT_EQ(ads->countGame, 2);
  EXPECT_TRUE(gc->canDrawPin);
}

}  // namespace
