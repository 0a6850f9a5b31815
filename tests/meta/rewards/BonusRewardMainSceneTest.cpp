// The win screen's bonus ring and mission strip and the reward panel they lead to, played in the
// real main scene: a first win fills the ring by one, the fourth pays a skin (skin 6, "play to
// unlock", among them) or coins once every such skin is owned.
#include <gtest/gtest.h>

#include <algorithm>

#include "meta/rewards/RewardPanel.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
// These strings must stay in this order: kRing and kStrip are built from kWin when the program
// starts, and globals in one source file are initialised in the order they are written.
const std::string kWin = "/Main/UI/Panels/ResultPanel";
const std::string kRing = kWin + "/Progress/RewardIcon";
const std::string kStrip = kWin + "/Progress/MissionStrip";
const std::string kReward = "/Main/UI/Panels/RewardPanel";

// Each test gets a game of its own. The game is built as a member, before SetUp runs, so a failed
// start shows up in error and is checked before the first script.
struct Bonus : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(game.error.empty()) << game.error;
    Run("wait 2\n");
  }
  // A failed script ends this helper but not the test that called it, because ASSERT returns from
  // the function it stands in. The game's log is printed with the failure.
  void Run(const std::string& script) { ASSERT_EQ(game.Run(script, "bonus"), 0) << game.Log(); }
  tktest::MainSceneGame game{"bonus"};
};
}  // namespace

// One win out of four gives 1/4, so the ring reads 0.25 and "25%" and no reward panel opens. The
// bar is checked between 0.199 and 0.201 because a fifth has no exact binary value, while 0.25 and
// 0 can be compared directly.
TEST_F(Bonus, AFirstWinFillsTheRingByOneAndTheStripMarksTheLevel) {
  Run("call @Controller PlayChallenge 1 Block\nwait 2\ntap 0 -0.9\n"
      "until active " + kWin + " == true 20\nwait 2\n"
      "expect pref-int GiftProgress == 1\n"
      "expect get " + kRing + " RewardIcon.progress == 0.25\n"
      "expect get " + kRing + "/Percent Text.text == \"25%\"\n"
      "expect active " + kReward + " == false\n"
      "expect get " + kWin + " ResultPanel.canClick == true\n"
      "expect get " + kStrip + " MissionProgressPanel.current == 0\n"
      "expect get " + kStrip + "/Bar/Fill Image.fillAmount == 0\n"
      // Level 7 is the second stop, the bar a fifth full.
      "call " + kStrip + " SetUp 7 0\n"
      "expect get " + kStrip + " MissionProgressPanel.current == 1\n"
      "expect get " + kStrip + "/Bar/Fill Image.fillAmount > 0.199\n"
      "expect get " + kStrip + "/Bar/Fill Image.fillAmount < 0.201\n"
      "expect get " + kStrip + "/Icon1 Image.sprite == \"art/ui/mission/plate_current.svg\"\n"
      "expect get " + kStrip + "/Icon0 Image.sprite == \"art/ui/mission/plate_done.svg\"\n"
      "expect get " + kStrip + "/Icon2 Image.sprite == \"art/ui/mission/plate_locked.svg\"\n");
}

// The win panel takes no clicks from SetUp until the reward panel has closed. The saved count
// drops to 0 as soon as the reward is offered, while the ring still says "100%"; the ring itself
// empties after the panel is gone.
TEST_F(Bonus, TheFullRingOffersASkinThatAnAdMakesOwnedAndWorn) {
  Run("pref-set-int GiftProgress 4\ncall " + kWin + " SetUp 3 30 1\nwait 0.2\n"
      "expect get " + kRing + " RewardIcon.progress == 0.25\n"
      "expect get " + kWin + " ResultPanel.canClick == false\n"
      "until active " + kReward + " == true 5\n"
      "expect pref-int GiftProgress == 0\n"
      "expect get " + kRing + "/Percent Text.text == \"100%\"\n"
      "expect active " + kReward + "/Box/Get == true\n"
      "expect active " + kReward + "/Box/Skip == true\n"
      "expect active " + kReward + "/Box/Claim == false\n"
      "expect get " + kWin + " ResultPanel.canClick == false\n");
  // The skin is read off the panel rather than fixed here, so the test holds whichever candidate
  // was picked. It must be read before the tap, since the checks after the ad compare against it.
  const int skin = RewardPanel::Instance->skin;
  const std::vector<int> candidates = RewardPanel::Candidates();
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), 6), candidates.end());
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), skin), candidates.end());
  EXPECT_FALSE(PrefInfo::IsUnlocked(skin, 0));
  // The long wait lets the ad run to its end and the panel close. The hero's skin name is the
  // skin's id written as text, hence to_string.
  Run("tap-ui " + kReward + "/Box/Get\nwait 6\n"
      "expect active " + kReward + " == false\n"
      "expect get " + kWin + " ResultPanel.canClick == true\n"
      "expect get " + kWin + "/Hero SkeletonAnimation.skin == \"" + std::to_string(skin) + "\"\n"
      "wait 1\nexpect get " + kRing + " RewardIcon.progress == 0\n");
  EXPECT_TRUE(PrefInfo::IsUnlocked(skin, 0));
  EXPECT_EQ(PrefInfo::GetCurrentSkin(0), skin);
}

// Owning ids 1 to 11 leaves no skin to offer, so the panel falls back to coins and its skin field
// holds -1.
TEST_F(Bonus, WithEverySkinOwnedTheRewardIsCoinsAndSkippingPaysNothing) {
  for (int id = 1; id < 12; ++id) PrefInfo::SetUnlocked(id, 1, 0);
  Run("pref-set-int GiftProgress 5\ncall " + kWin + " SetUp 3 30 1\n"
      "until active " + kReward + " == true 5\n"
      "expect active " + kReward + "/Box/Coins == true\n");
  const int offered = RewardPanel::Instance->coin;
  EXPECT_EQ(RewardPanel::Instance->skin, -1);
  // The offer is a whole number of hundreds from 500 to 1000, so 500, 600 and 1000 pass while 550
  // fails on the remainder.
  EXPECT_TRUE(offered >= 500 && offered <= 1000 && offered % 100 == 0) << offered;
  // The balance is taken while the panel is already open, so the comparison below covers what
  // closing it with the back key does.
  const int coins = Wallet::Coins();
  Run("wait 1\nback\nwait 1\nexpect active " + kReward + " == false\n"
      "expect get " + kWin + " ResultPanel.canClick == true\n");
  EXPECT_EQ(Wallet::Coins(), coins);
  // Claimed without an ad, the coins are paid once.
  Run("call " + kReward + " SetUp 700 false\nwait 1\ntap-ui " + kReward + "/Box/Claim\nwait 1\n"
      "call " + kReward + " OnClaim\n");
  // OnClaim is called directly after the tap has already claimed. A second payment would leave
  // 1400 more coins instead of 700.
  EXPECT_EQ(Wallet::Coins(), coins + 700);
}
