// The daily gift and the prize wheel in the real main scene, opened from the home screen's
// buttons and the shop's cards, with the game's clock moved from day to day.
#include <gtest/gtest.h>

#include "meta/gifts/DailyRewardPanel.h"
#include "meta/gifts/SpinPanel.h"
#include "platform/core/Clock.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
const tk::DateTime kDay0{2026, 12, 25, 10, 0, 0};
const std::string kGift = "/Main/UI/Panels/DailyRewardPanel";
const std::string kSpin = "/Main/UI/Panels/SpinPanel";
const std::string kReward = "/Main/UI/Panels/RewardPanel";
const std::string kAd = "/Main/Services/MasterControl/Ads/LocalAds/RewardedAd";

class Gifts : public ::testing::Test {
 protected:
  Gifts() { tk::Clock::Set(kDay0); }
  ~Gifts() override { tk::Clock::Reset(); }
  void SetUp() override {
    ASSERT_TRUE(game.error.empty()) << game.error;
    Run("until active /Main/UI/Home/GiftButton == true 10\nwait 2\n");
  }
  void Run(const std::string& script) { ASSERT_EQ(game.Run(script, "gifts"), 0) << game.Log(); }
  static void Day(int n) { tk::Clock::Set(kDay0.AddDays(n)); }
  tktest::MainSceneGame game{"gifts"};
};
}  // namespace

TEST_F(Gifts, TheDailyGiftPaysOneCardADayThroughTheWeek) {
  // The very first day: nothing to claim, the countdown instead; back closes it.
  Run("tap-ui /Main/UI/Home/GiftButton\nwait 1\n"
      "expect active " + kGift + " == true\n"
      "expect active " + kGift + "/Box/Claim == false\n"
      "expect active " + kGift + "/Box/ClaimGrey == true\n"
      "back\nwait 1\n"
      "expect active " + kGift + " == false\n"
      "expect get /Main/UI/Home Home.isStarted == false\n");
  // The next day: day 1 pays once; pressing a later card does nothing; the close button closes.
  Day(1);
  Run("tap-ui /Main/UI/Home/GiftButton\nwait 1\n"
      "expect active " + kGift + "/Box/Claim == true\n"
      "tap-ui " + kGift + "/Box/Days/Day0\n"
      "expect call @CoinManager GetCoin == 100\n"
      "expect pref-int DailyStreek == 1\n"
      "expect active " + kGift + "/Box/Days/Day0/Tick == true\n"
      "expect active " + kGift + "/Box/Claim == false\n"
      "tap-ui " + kGift + "/Box/Days/Day1\n"
      "call @DailyRewardPanel Claim\n"
      "expect call @CoinManager GetCoin == 100\n"
      "tap-ui " + kGift + "/Box/Close\nwait 1\n"
      "expect active " + kGift + " == false\n"
      "expect active /Main/UI/Home/GiftButton/Notice == false\n");
  // Three days missed: the streak goes on with day 2 (2 gems).
  Day(4);
  Run("tap-ui /Main/UI/Home/GiftButton\nwait 1\n"
      "tap-ui " + kGift + "/Box/Claim\n"
      "expect call @CoinManager GetGem == 2\n"
      "expect pref-int DailyStreek == 2\nback\nwait 1\n");
  // Day 7 gives its skin, owned and worn at once, and the week starts again at day 1.
  Run("pref-set-int DailyStreek 6\n");
  Day(5);
  Run("tap-ui /Main/UI/Home/GiftButton\nwait 1\n"
      "expect get " + kGift + "/Box/Days/Day6/Reward Text.text == \"Free Hero\"\n"
      "tap-ui " + kGift + "/Box/Claim\nwait 1\n"
      "expect pref-int DailyStreek == 0\n"
      "expect call PrefInfo IsUnlocked 8 0 == true\n"
      "expect call PrefInfo GetCurrentSkin 0 == 8\n"
      "expect active " + kReward + " == true\n"
      "expect get /Main/UI/Home/Hero SkeletonAnimation.skin == \"8\"\n"
      "tap-ui " + kReward + "/Box/Claim\nwait 1\n"
      "expect active " + kReward + " == false\n"
      "expect active " + kGift + "/Box/Days/Day0/Tick == false\n"
      "back\nwait 1\n");
  // Once owned, the day-7 skin is 1000 coins instead.
  Run("pref-set-int DailyStreek 6\n");
  Day(6);
  const int coins = Wallet::Coins();
  Run("tap-ui /Main/UI/Home/GiftButton\nwait 1\n"
      "expect get " + kGift + "/Box/Days/Day6/Reward Text.text == \"+1000<sprite=0>\"\n"
      "tap-ui " + kGift + "/Box/Claim\nwait 1\nback\nwait 1\n");
  EXPECT_EQ(Wallet::Coins(), coins + 1000);
  // The clock set back before the last claim: nothing to claim, and the next day opens again.
  Day(2);
  EXPECT_FALSE(DailyRewardPanel::ClaimOpen());
  Day(3);
  EXPECT_TRUE(DailyRewardPanel::ClaimOpen());
}

TEST(DailyGift, TheCountdownRunsToTheNextMidnight) {
  struct Case { tk::DateTime now; std::string text; };
  for (const Case& c : {Case{{2026, 12, 25, 23, 59, 58}, "in 00:00:02"}, Case{{2026, 12, 25, 0, 0, 0}, "in 24:00:00"},
                        Case{{2026, 12, 31, 10, 4, 5}, "in 13:55:55"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DailyRewardPanel::TimeLeft(c.now, "in {0}:{1}:{2}"), c.text);
  }
}

TEST_F(Gifts, ADamagedStreakOrDateIsReadAsTheSoundDefault) {
  struct Case { std::string streak, date; int readStreak; bool open; };
  for (const Case& c : {Case{"42", "12/24/2026", 6, true}, Case{"-3", "not a date", 0, false},
                        Case{"3", "13/45/2026", 3, false}}) {
    SCOPED_TRACE(c.streak + " " + c.date);
    Run("pref-set-int DailyStreek " + c.streak + "\npref-set-str LastRewardTime \"" + c.date + "\"\n");
    EXPECT_EQ(DailyRewardPanel::Streak(), c.readStreak);
    EXPECT_EQ(DailyRewardPanel::ClaimOpen(), c.open);
  }
}

TEST_F(Gifts, TheWheelGivesAFreeSpinADayAndMoreForCompletedAds) {
  SpinPanel* wheel = SpinPanel::Instance;
  ASSERT_NE(wheel, nullptr);
  // The first free spin at once; the wheel cannot be closed while it turns.
  Run("expect active /Main/UI/Home/SpinButton/Notice == true\n"
      "tap-ui /Main/UI/Home/SpinButton\nwait 1\n"
      "expect active " + kSpin + "/Box/FreeSpin == true\n"
      "expect active " + kSpin + "/Box/AdSpin == false\n"
      "tap-ui " + kSpin + "/Box/FreeSpin\nwait 1\n"
      "expect get @SpinPanel isSpinning == true\n"
      "back\ntap-ui " + kSpin + "/Box/Close\nwait 1\n"
      "expect active " + kSpin + " == true\n");
  const int coins = Wallet::Coins(), gems = Wallet::Gems(), hints = PrefInfo::GetHint();
  Run("until get @SpinPanel canSpin == true 10\n");
  // One prize paid: the slice under the pointer.
  const RewardData prize = wheel->reward;
  EXPECT_EQ(wheel->currentSlot, SpinPanel::SlotAt(wheel->wheelTransform->transform().localRotation()));
  EXPECT_EQ(prize.amount, wheel->rewardDatas[size_t(wheel->currentSlot)].amount);
  EXPECT_EQ(Wallet::Coins() - coins, prize.currency == Currency::Gold ? prize.amount : 0);
  EXPECT_EQ(Wallet::Gems() - gems, prize.currency == Currency::Gem ? prize.amount : 0);
  EXPECT_EQ(PrefInfo::GetHint() - hints, prize.currency == Currency::Hint ? prize.amount : 0);
  const tk::DateTime freeSpin = PrefInfo::GetLastSpinTime();
  EXPECT_LE(tk::SecondsBetween(kDay0, freeSpin), 30);
  EXPECT_FALSE(SpinPanel::FreeSpinDue());
  if (prize.currency == Currency::Skin) Run("tap-ui " + kReward + "/Box/Claim\nwait 1\n");
  else Run("tap-ui " + kSpin + "/Box/NoThanks\n");
  // An extra spin only after a completed ad: a closed ad changes nothing.
  Run("expect active " + kSpin + "/Box/AdSpin == true\n"
      "tap-ui " + kSpin + "/Box/AdSpin\nwait 1\n"
      "tap-ui " + kAd + "/Close\nwait 6\n"
      "expect get @SpinPanel spins == 1\n"
      "tap-ui " + kSpin + "/Box/AdSpin\nwait 5.5\n"
      "expect get @SpinPanel spins == 2\n"
      "until get @SpinPanel canSpin == true 10\n");
  // The ad spin leaves the free spin's time alone; 24 hours after the free spin it is back, also
  // while the wheel is open.
  EXPECT_EQ(PrefInfo::GetLastSpinTime(), freeSpin);
  if (wheel->reward.currency == Currency::Skin) Run("tap-ui " + kReward + "/Box/Claim\nwait 1\n");
  Run("tap-ui " + kSpin + "/Box/Close\nwait 1\nexpect active " + kSpin + " == false\n");
  tk::Clock::Set(freeSpin.AddSeconds(SpinPanel::kFreeSpinSeconds - 5));
  Run("tap-ui /Main/UI/Home/SpinButton\nwait 1\n"
      "expect active " + kSpin + "/Box/FreeSpin == false\n"
      "expect active " + kSpin + "/Box/AdSpin == true\n"
      "wait 5\n"
      "expect active " + kSpin + "/Box/FreeSpin == true\n"
      "expect active " + kSpin + "/Box/AdSpin == false\n");
}

TEST(SpinWheel, TheSliceUnderThePointerFollowsTheAngle) {
  struct Case { float angle; int slot; };
  for (Case c : {Case{0, 0}, Case{350, 0}, Case{30, 1}, Case{22.4f, 0}, Case{22.5f, 1}, Case{337.4f, 7},
                 Case{337.5f, 0}, Case{-10, 0}, Case{720 + 95, 2}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(SpinPanel::SlotAt(c.angle), c.slot);
  }
}

TEST_F(Gifts, TheShopsGiftAndWheelCardsOpenTheirScreens) {
  const std::string shop = "/Main/UI/Panels/ShopPanel";
  struct Case { int card; std::string screen; };
  for (const Case& c : {Case{8, kGift}, Case{10, kSpin}}) {
    SCOPED_TRACE(c.card);
    Run("tap-ui /Main/UI/Home/ShopButton\nwait 1\n"
        // The card lies below the shop's first screen: selected as a scroll and a tap would.
        "call " + shop + "/Grid/Content/Card" + std::to_string(c.card) + " OnSelected\n"
        "tap-ui " + shop + "/Preview/BuyButton\nwait 1\n"
        "expect active " + shop + " == false\n"
        "expect active " + c.screen + " == true\n"
        "back\nwait 1\n"
        "expect active " + c.screen + " == false\n"
        "expect get /Main/UI/Home Home.isStarted == false\n");
  }
}
