// Ad pacing in the real main scene: levels started are counted, an interstitial interrupts a retry
// exactly when the pacing rules allow one, the player closes it, and the count starts again.
#include <gtest/gtest.h>

#include <string>

#include "tests/flow/scenarios/MainSceneGame.h"

namespace {

// Level 1 started, then `retries` retries, each given a second; `unlocked` Block levels open.
std::string Play(int unlocked, int retries) {
  std::string s = "pref-set-int TotalUnlockedLevel_Block " + std::to_string(unlocked) + "\n" +
                  "call @Controller PlayChallenge 1 Block\nwait 2\n";
  for (int i = 0; i < retries; ++i) s += "call @GameController Retry\nwait 1\n";
  return s;
}

const std::string kShowing = "call @LocalAdsController IsShowingInterstitial";

}  // namespace

TEST(AdPacingScene, BelowTheFirstThresholdNoRetryEverShowsAnInterstitial) {
  tktest::MainSceneGame game("pacing-low");
  ASSERT_TRUE(game.error.empty()) << game.error;
  // L = 2: five levels started and over 45 s since the last ad, still none.
  const std::string script = Play(3, 4) + "wait 40\ncall @GameController Retry\nframes 2\n" +
                             "expect get @MasterAdsController countGame == 6\nexpect " + kShowing + " == false\n";
  EXPECT_EQ(game.Run(script, "low"), 0) << game.Log();
}

TEST(AdPacingScene, TheThirdLevelStartedThenFortyFiveSecondsAllowTheNextOne) {
  tktest::MainSceneGame game("pacing-tier0");
  ASSERT_TRUE(game.error.empty()) << game.error;
  const std::string script =
      // L = 3: the start and one retry are two levels: no ad; the second retry is the third.
      Play(4, 1) + "expect " + kShowing + " == false\nexpect get @MasterAdsController countGame == 2\n" +
      "call @GameController Retry\nframes 2\nexpect " + kShowing + " == true\n" +
      "expect get @LocalNotificationManager isAd == true\n"
      // Closed by the player once it may be skipped; the count starts again.
      "wait 2.2\ncall @LocalAdsController CloseAd\nframes 3\n"
      "expect " + kShowing + " == false\nexpect get @MasterAdsController countGame == 0\n"
      "expect get @LocalNotificationManager isAd == false\n"
      // One level later nothing; 45 s after the last ad the next retry shows one.
      "call @GameController Retry\nframes 2\nexpect " + kShowing + " == false\n"
      "wait 45\ncall @GameController Retry\nframes 2\nexpect " + kShowing + " == true\n";
  EXPECT_EQ(game.Run(script, "tier0"), 0) << game.Log();
}
