/*
 * Drives the heads-up, win, lose and heart screens by calling their methods directly, as button
 * presses would, and checks the labels, the visible objects and the stored hints, coins and
 * unlocked levels. Every test starts with a fresh store and scene from the fixture; most put the
 * level controller on a level before they set up a screen. Screens that open after a delay are
 * reached by ticking simulated frames, not by waiting. Ads fail at once until a test sets testAD,
 * which is how the failed and the paid path are both exercised.
 */
#include "meta/build/BuildModeController.h"
#include "tests/ui/hud/HudFixture.h"

#include "flow/Controller.h"
#include "platform/ui/Text.h"

using hudtest::HudFixture;

namespace {
// An empty reference counts as not shown. Just the object's own flag is read, so a hidden parent
// makes no difference.
bool Shown(const tk::Ref<tk::GameObject>& o) { return o && o->activeSelf(); }
}  // namespace

TEST_F(HudFixture, TitleNamesLevelInThreeDigitsAndKindByMode) {
  // Without a selected map the kind is the plain one; the Block header carries the title.
  OnLevel(7);
  hud->SetUp(7, GameMode::Block);
  // The fixture loads no text tables, so the labels carry the text keys themselves. The number is
  // padded with zeros: 7 becomes 007, and 12 below becomes 012.
  EXPECT_EQ(hud->levelText->text, "/Common/LevelText 007 - <color=#FFE636>/Common/GameText1</color>");
  EXPECT_TRUE(Shown(hud->normalObj));
  EXPECT_FALSE(Shown(hud->challengeObj));
  EXPECT_TRUE(Shown(hud->progressObj));
  EXPECT_FALSE(Shown(hud->heartBtnObj));
  OnLevel(12, GameMode::Tower);
  hud->SetUp(12, GameMode::Tower);
  EXPECT_EQ(hud->challengeLevelText->text, "/Common/LevelText 012 - <color=#FFE636>/Common/GameText1</color>");
  // The names are indexed by the enum's value, so their order has to match GameMode.
  EXPECT_EQ(hud->modeText->text, Controller::MODE_NAMES[int(GameMode::Tower)]);
  EXPECT_TRUE(Shown(hud->challengeObj));
  EXPECT_FALSE(Shown(hud->normalObj));
  EXPECT_FALSE(Shown(hud->progressObj));
  // The controller is still on Tower level 12 here, so this also shows that the header follows the
  // mode passed to SetUp.
  hud->SetUp(120, GameMode::IQ);
  EXPECT_TRUE(Shown(hud->iqObj));
  EXPECT_FALSE(Shown(hud->challengeObj));
}

TEST_F(HudFixture, HintWithoutHintsFailedAdLeavesItLocked) {
  // With no hints in stock the button offers an ad in place of the count.
  PrefInfo::SetHint(0);
  OnLevel(3);
  hud->SetUp(3, GameMode::Block);
  EXPECT_TRUE(Shown(hud->adHintObj));
  EXPECT_FALSE(Shown(hud->amountHintObj));
  hud->ShowHint();  // no ad adapters: the ad fails at once
  // A failed ad must change neither the unlock nor the stock.
  EXPECT_FALSE(PrefInfo::IsHint(3, GameMode::Block));
  EXPECT_EQ(PrefInfo::GetHint(), 0);
  // Nothing is stuck: a later successful ad unlocks it.
  MasterControl::testAD = true;
  hud->ShowHint();
  EXPECT_TRUE(PrefInfo::IsHint(3, GameMode::Block));
  // The ad unlocks this level's hint directly; it does not pass through the stock, which stays at
  // 0.
  EXPECT_EQ(PrefInfo::GetHint(), 0);
}

TEST_F(HudFixture, HintIsSpentOnceThenShownFree) {
  PrefInfo::SetHint(2);
  OnLevel(4);
  hud->SetUp(4, GameMode::Block);
  // The label has to follow the stock: 2 now, 1 after the first press, and still 1 after the
  // second.
  EXPECT_EQ(hud->totalHintText->text, "2");
  hud->ShowHint();
  hud->ShowHint();  // second press finds it unlocked
  EXPECT_EQ(PrefInfo::GetHint(), 1);
  EXPECT_TRUE(PrefInfo::IsHint(4, GameMode::Block));
  EXPECT_EQ(hud->totalHintText->text, "1");
  // Unlocked in an earlier play: shown again without cost.
  hud->SetUp(4, GameMode::Block);
  hud->ShowHint();
  EXPECT_EQ(PrefInfo::GetHint(), 1);
}

TEST_F(HudFixture, WinScreenOpensAfterOneAndAHalfSecondsAndPaysOnce) {
  OnLevel(5);
  // The starting amounts are read first, so the checks below measure what is paid and do not rely
  // on an initial balance.
  const int coins = CoinManager::Instance->GetCoin(), gems = CoinManager::Instance->GetGem();
  hud->SetUp(5, GameMode::Block);
  hud->ShowResult(5, 30, 1);
  // 1.4 seconds is 84 frames, short of the 90 that make up the delay; the 12 frames added next
  // bring it to 96.
  Seconds(1.4f);
  EXPECT_FALSE(win->gameObject()->activeSelf());
  Seconds(0.2f);
  // Fatal on purpose: the labels below mean nothing if the win screen never opened.
  ASSERT_TRUE(win->gameObject()->activeSelf());
  EXPECT_FALSE(hud->gameObject()->activeSelf());
  EXPECT_EQ(win->earnedCoinText->text, "+30");
  EXPECT_EQ(win->earnedGemText->text, "+1");
  EXPECT_EQ(CoinManager::Instance->GetCoin(), coins + 30);
  EXPECT_EQ(CoinManager::Instance->GetGem(), gems + 1);
  // The bonus ad pays 60 once, however often it is pressed.
  MasterControl::testAD = true;
  // 30 earned plus the bonus of 60 gives 90; a second payment would show as 150.
  win->MultiplyCoin();
  win->MultiplyCoin();
  EXPECT_EQ(win->earnedCoinText->text, "+90");
  EXPECT_EQ(CoinManager::Instance->GetCoin(), coins + 90);
  EXPECT_FALSE(win->multiBtn->interactable);
  EXPECT_TRUE(Shown(win->multiCoinGreyObj));
}

TEST_F(HudFixture, FailedBonusAdPaysNothing) {
  OnLevel(5);
  win->SetUp(5, 2, 0);
  // Read after SetUp, so that the comparison covers the bonus press alone.
  const int coins = CoinManager::Instance->GetCoin();
  win->MultiplyCoin();
  EXPECT_EQ(CoinManager::Instance->GetCoin(), coins);
  EXPECT_EQ(win->earnedCoinText->text, "+2");
  // The button stays usable after a failure, so the player can try the ad again.
  EXPECT_TRUE(win->multiBtn->interactable);
}

TEST_F(HudFixture, AnnouncesDungeonOnceAtLevelTwelve) {
  // Winning level 12 has just unlocked 13, the state in which the announcement is due.
  PrefInfo::SetTotalUnlockedLevel(13, GameMode::Block);
  OnLevel(12);
  win->SetUp(12, 30, 1);
  EXPECT_TRUE(Shown(win->challengeBig));
  EXPECT_FALSE(Shown(win->adBig));
  EXPECT_NE(win->newChallengeLevelText->text.find(Controller::MODE_NAMES[1]), std::string::npos);
  // The announcement is recorded in the preference store, which is why the second SetUp on the
  // same level stays quiet.
  EXPECT_EQ(store->GetInt(PrefInfo::DidShowKey(0, 0), 0), 1);
  win->SetUp(12, 2, 0);
  EXPECT_FALSE(Shown(win->challengeBig));
  OnLevel(13);
  win->SetUp(13, 30, 1);
  EXPECT_FALSE(Shown(win->challengeBig));
}

TEST_F(HudFixture, BuildModeButtonAndItsHandStayHiddenWhileThereIsNoBuildMode) {
  // Precondition of the whole test: the checks below hold just while build mode cannot open.
  ASSERT_FALSE(BuildModeController::CanOpen());
  for (int unlocked : {6, 7, 20}) {
    PrefInfo::SetTotalUnlockedLevel(unlocked, GameMode::Block);
    // The level won is one below the unlocked one: 6 unlocked means level 5 was just won.
    OnLevel(unlocked - 1);
    win->SetUp(unlocked - 1, 30, 1);
    ASSERT_TRUE(win->castleImg);
    EXPECT_FALSE(win->castleImg->gameObject()->activeSelf()) << unlocked;
    EXPECT_FALSE(Shown(win->fortBackLightObj));
    EXPECT_FALSE(Shown(win->handTut));
    EXPECT_FALSE(Shown(win->blurTut));
    EXPECT_FALSE(Shown(win->castleNoticeObj));
    win->ActiveBuildMode();  // pressed anyway: the win screen stays
    EXPECT_TRUE(win->canClick);
  }
  // The one-time hand and notice are kept for when build mode opens.
  EXPECT_EQ(tk::PreferenceStore::Current()->GetInt(PrefInfo::kFirstEndGameTutFort, 0), 0);
  EXPECT_EQ(tk::PreferenceStore::Current()->GetInt(PrefInfo::kCastleNoti2, 0), 0);
}

TEST_F(HudFixture, WinButtonsActOnceAndBackGoesHome) {
  OnLevel(5);
  win->SetUp(5, 30, 1);
  // canClick is the lock shared by the screen's buttons: it is open after SetUp, and the first
  // accepted press closes it.
  EXPECT_TRUE(win->canClick);
  win->OnBack();
  EXPECT_FALSE(win->canClick);
  win->Next();  // ignored: the screen is already leaving
  EXPECT_EQ(gc->currentLevel, 5);
}

TEST_F(HudFixture, LoseScreenOpensAfterOneSecondAndClearsEarnings) {
  OnLevel(9);
  // Given a value first, so that the clearing can be seen. It happens in the ShowResultFail call
  // itself, before the delay has run.
  gc->currentEarnedCoin = 30;
  hud->SetUp(9, GameMode::Block);
  hud->ShowResultFail(9, 30);
  EXPECT_EQ(gc->currentEarnedCoin, 0);
  // 54 frames, below the 60 of the one-second delay; the next 12 make 66.
  Seconds(0.9f);
  EXPECT_FALSE(lose->gameObject()->activeSelf());
  Seconds(0.2f);
  ASSERT_TRUE(lose->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(lose->skipBtn));
  EXPECT_TRUE(Shown(lose->retryBtn));
  EXPECT_FALSE(Shown(lose->playNormalBtn));
  EXPECT_EQ(lose->levelText->text, "/Common/LevelText 009");
  // In a challenge mode the lose screen offers the way back to normal play and a small retry
  // button in place of skipping.
  OnLevel(3, GameMode::Tower);
  lose->SetUp(3);
  EXPECT_TRUE(Shown(lose->playNormalBtn));
  EXPECT_TRUE(Shown(lose->retrySmall));
  EXPECT_FALSE(Shown(lose->skipBtn));
}

TEST_F(HudFixture, GiftSkipsTheLevelOnlyAfterASuccessfulAdAndOnce) {
  // The level being played is the highest unlocked one, so skipping it has to raise the number
  // from 9 to 10.
  PrefInfo::SetTotalUnlockedLevel(9, GameMode::Block);
  OnLevel(9);
  lose->SetUp(9);
  const int coins = CoinManager::Instance->GetCoin();
  lose->FreeGift();  // fails: no ad to show
  EXPECT_EQ(CoinManager::Instance->GetCoin(), coins);
  // The failed ad must leave the lock open, or the second attempt below would be ignored.
  EXPECT_TRUE(lose->canClick);
  MasterControl::testAD = true;
  lose->FreeGift();
  lose->FreeGift();
  // Two presses still pay 30 once and unlock one level: neither 60 coins nor level 11.
  EXPECT_EQ(CoinManager::Instance->GetCoin(), coins + 30);
  EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 10);
}

TEST_F(HudFixture, LoseBackKeyRetriesOnce) {
  OnLevel(9);
  lose->SetUp(9);
  lose->OnBack();
  EXPECT_FALSE(lose->canClick);
  // The back key has already started the retry, so this press finds the lock closed.
  lose->Retry();
  EXPECT_FALSE(lose->canClick);
}

TEST_F(HudFixture, HeartPanelShowsOnlyTheUnlimitedView) {
  hearts->SetUp();
  EXPECT_TRUE(hearts->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(hearts->unlimitedObj));
  EXPECT_FALSE(Shown(hearts->fullObj));
  EXPECT_FALSE(Shown(hearts->normalObj));
}

TEST_F(HudFixture, HealthBarsFollowTheirTargetAndDecreaseToTheLimit) {
  hud->SetUp(1, GameMode::Block);
  hud->InitScroll();
  EXPECT_FALSE(Shown(hud->hpPanel2));
  // The bar starts at 100 of 100 in panel 3 and is told to decrease to 40.
  hud->SetHP(100, 100, 3, true, 40, 0.5f);
  EXPECT_TRUE(Shown(hud->hpPanel2));
  // Long enough for the bar to settle; it has to stop at the limit and not run on towards 0.
  Seconds(5);
  EXPECT_NEAR(hud->statPanels[3]->Shown(), 40, 0.5f);
  EXPECT_EQ(hud->statPanels[3]->hpText->text, "40");
}
