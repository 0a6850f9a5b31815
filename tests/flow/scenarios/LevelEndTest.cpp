// How a level ends, played in the real main scene from a fresh save: the heads-up buttons wait
// once the outcome is decided, so a win is recorded and paid exactly once; the win and lose screens
// fade in over the level with no empty frame; the end of an extra mode pays and dims; and a route's
// quick messages hide and never swallow a tap, while a dead end offers a retry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/flow/scenarios/MainSceneGame.h"
#include "ui/ResultPanel.h"
#include "ui/ResultPanelFail.h"

namespace {
const std::string kHud = "/Main/UI/Panels/GameUI";
const std::string kMessage = kHud + "/QuickMessage";

struct EndGame : tktest::MainSceneGame {
  EndGame() : MainSceneGame("level-end") {}
};

// Block level 1 up to the pin pulled and the fight decided.
std::string WinBlockOne() {
  return "call @Controller PlayChallenge 1 Block\nwait 2\ntap 0 -0.9\n"
         "until call @GameController IsOutcomePending == true 20\n";
}

// Dungeon level `n` opened (unless it is already) and started, waiting for the route's first input.
std::string StartDungeon(int n, bool open = true) {
  const std::string s = std::to_string(n);
  return (open ? "pref-set-int TotalUnlockedLevel_Block 13\npref-set-int TotalUnlockedLevel_Dungeon " + s + "\n" : "") +
         "call @Controller PlayChallenge " + s + " Dungeon\nwait 2\nuntil get @PlatformManager canMove == true 10\n";
}

// Taps a platform, then waits until the route takes input again.
std::string Step(const std::string& at) {
  return "tap " + at + "\nwait 0.5\nuntil get @PlatformManager canMove == true 20\n";
}

// Dungeon level 1 won by its proof's order, up to the fight decided.
std::string WinDungeonOne() {
  return "pref-set-int TotalUnlockedLevel_Block 13\n" + StartDungeon(1, false) + Step("-0.687 -1.24") + "tap 0.05 -0.2\n" +
         "until call @GameController IsOutcomePending == true 20\n";
}

// Dungeon level 2 won by its proof's order, up to the fight decided.
std::string WinDungeonTwo() {
  return StartDungeon(2) + Step("1.2 -1.1") + Step("0.7 1.9") + "tap -1.8 0.2\n" +
         "until call @GameController IsOutcomePending == true 20\n";
}

// Dungeon level 5 won by its proof's order: the last open level of the mode.
std::string WinDungeonFive() {
  return StartDungeon(5) + Step("-1.2 -1.2") + Step("1.55 -0.2") + "tap -0.5 1.9\n" +
         "until call @GameController IsOutcomePending == true 20\n";
}
}  // namespace

TEST(LevelEnd, APressAfterTheDecidingFightNeitherLosesNorRepeatsTheWin) {
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  struct Press {
    const char* button;
    std::string win;  // a first win, then replays, of a level that offers the button
    const char* unlocked;
  };
  // Pin levels have no hint button: the route level offers all four.
  const std::vector<Press> presses = {
      {"Home", WinBlockOne(), "TotalUnlockedLevel_Block == 2"},
      {"Retry", WinBlockOne(), "TotalUnlockedLevel_Block == 2"},
      {"Hint", WinDungeonOne(), "TotalUnlockedLevel_Dungeon == 2"},
      {"Skip", WinDungeonOne(), "TotalUnlockedLevel_Dungeon == 2"},
  };
  // During the map's wait after the fight, and after the win is recorded but not yet on screen.
  const std::vector<const char*> moments = {"0.5", "1.5"};
  // No interstitial interrupts these presses (every threshold out of reach).
  std::string script = "pref-set-int TotalHint 1\npref-set-str AdSetting_level 1000,1000,1000,1000\n"
                       "call @MasterAdsController LoadAdSettings\n";
  int coins = 0, gems = 0;
  for (const Press& p : presses) {
    const bool firstOfLevel = p.button == std::string("Home") || p.button == std::string("Hint");
    for (const char* at : moments) {
      const bool first = firstOfLevel && at == moments.front();
      coins += first ? 30 : 2;  // a first win pays 30 coins and a gem, a replay 2 coins
      gems += first ? 1 : 0;
      script += "echo " + std::string(p.button) + " at " + at + "\n" + p.win + "wait " + at + "\ntap-ui " + kHud +
                "/Bottom/" + p.button + "\nuntil active /Main/UI/Panels/ResultPanel == true 3\n"
                "expect pref-int " + p.unlocked + "\nexpect pref-int TotalHint == 1\n"
                "expect pref-int Coin == " + std::to_string(coins) + "\nexpect pref-int Gem == " + std::to_string(gems) +
                // Leaving the win screen pays nothing more.
                "\nwait 0.5\ntap-ui /Main/UI/Panels/ResultPanel/HomeBtn\nuntil active /Main/UI/Home == true 3\n"
                "expect pref-int Coin == " + std::to_string(coins) + "\n";
    }
  }
  EXPECT_EQ(game.Run(script, "presses"), 0) << game.Log();
}

TEST(LevelEnd, TheLevelStaysOnScreenUntilItsResultScreenCoversIt) {
  struct Case {
    const char* name;
    std::string play;
    bool win;
  };
  const std::vector<Case> cases = {
      {"win", WinBlockOne(), true},
      {"loss", StartDungeon(1) + "tap 1.3 -0.2\nuntil call @GameController IsOutcomePending == true 20\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndGame game;
    ASSERT_TRUE(game.error.empty()) << game.error;
    ASSERT_EQ(game.Run(c.play, c.name), 0) << game.Log();
    GameController* gc = GameController::Instance;
    ASSERT_NE(gc, nullptr);
    tk::GameObject* map = gc->SelectedMap() ? gc->SelectedMap()->gameObject() : nullptr;
    ASSERT_NE(map, nullptr);
    tk::GameObject* screen = c.win ? ResultPanel::Instance->gameObject() : ResultPanelFail::Instance->gameObject();
    auto covered = [&] {
      auto* group = screen->GetComponent<tk::CanvasGroup>();
      return screen->activeInHierarchy() && (!group || group->alpha >= 0.999f);
    };
    int frames = 0;
    for (; frames < 300 && (map->activeInHierarchy() || !covered()); ++frames) {
      game.rt->AdvanceFrame();
      ASSERT_TRUE(map->activeInHierarchy() || covered()) << "frame " << frames << ": neither the level nor its screen";
    }
    EXPECT_LT(frames, 300) << "the level stayed under its screen";
  }
}

TEST(LevelEnd, TheLastLevelOfAModePaysOnModeCompleteOverADimmedLevel) {
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  const std::string panel = "/Main/UI/Panels/FinishChallengePanel";
  const std::string script = WinDungeonFive() + "until active " + panel + " == true 4\n" +
                             "expect pref-int Coin == 30\nexpect pref-int Gem == 1\n"
                             "expect active " + panel + "/Dim == true\nexpect active " + kHud + " == false\n"
                             "expect get " + panel + "/WalletCoins/Value Text.text == \"30\"\n"
                             // A tap on the dimmed level below reaches nothing.
                             "tap 0 1.6\nexpect active " + panel + " == true\n"
                             "tap-ui " + panel + "/Box/HomeButton\nuntil active /Main/UI/Home == true 3\n"
                             "expect pref-int Coin == 30\nexpect pref-int TotalUnlockedLevel_Dungeon == 6\n";
  EXPECT_EQ(game.Run(script, "mode complete"), 0) << game.Log();
}

TEST(LevelEnd, TheModeCompletePlayButtonStartsTheNormalLevelToPlay) {
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  const std::string panel = "/Main/UI/Panels/FinishChallengePanel";
  const std::string script = WinDungeonFive() + "until active " + panel + " == true 4\n" +
                             "tap-ui " + panel + "/Box/PlayButton\nwait 1\n"
                             "expect get @GameController currentMode == \"Block\"\n"
                             "expect get @GameController currentLevel == 13\nexpect active " + kHud + " == true\n";
  EXPECT_EQ(game.Run(script, "mode complete play"), 0) << game.Log();
}

TEST(LevelEnd, AnExtraModeWinShowsItsModeAndLevel) {
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  const std::string win = "/Main/UI/Panels/ResultPanel";
  const std::string script = WinDungeonTwo() + "until active " + win + " == true 4\n" +
                             "expect active " + win + "/Challenge == true\nexpect active " + win + "/Normal == false\n"
                             "expect get " + win + "/Challenge/ChallengeLevelText Text.text == \"Level 002\"\n"
                             "expect get " + win + "/Challenge/ModeLevelText Text.text == \"Dungeon\"\n";
  EXPECT_EQ(game.Run(script, "extra-mode win"), 0) << game.Log();
}

TEST(LevelEnd, AUsedUpPlatformsMessageHidesAndLetsThePlatformBelowItBeTapped) {
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  // Dungeon level 3 by its proof, with a tap on the used-up start platform before the last step:
  // the top platform, the last step, lies under the message box.
  const std::string script = StartDungeon(3) + Step("-1.6 -0.6") + Step("1.4 -0.4") +
                             "tap 0 -2.6\nexpect active " + kMessage + " == true\n" +
                             "wait 0.5\ntap 0 1.8\nuntil get @GameController isLevelDone == true 20\n"
                             "expect pref-int TotalUnlockedLevel_Dungeon == 4\n" +
                             "until active " + kMessage + " == false 2\n";
  EXPECT_EQ(game.Run(script, "used-up platform"), 0) << game.Log();
}

TEST(LevelEnd, ADeadEndOffersARetryThatRestartsTheLevel) {
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  // Dungeon level 3 with the Bridge first: the heroes win on the left and then have nowhere to go.
  const std::string script = StartDungeon(3) + Step("1.4 -0.4") + Step("-1.6 -0.6") + "wait 1\n" +
                             "expect active " + kMessage + "/RetryBtn == true\n" +
                             "expect get " + kMessage + "/MessageText Text.text == \"No way left to go!\"\n"
                             "wait 3\nexpect active " + kMessage + " == true\n"
                             "expect get @GameController isLevelDone == false\n"
                             "tap-ui " + kMessage + "/RetryBtn\nwait 2\n"
                             "expect active " + kMessage + " == false\n"
                             "until get @PlatformManager canMove == true 10\n" +
                             Step("-1.6 -0.6") + Step("1.4 -0.4") + "tap 0 1.8\n"
                             "until get @GameController isLevelDone == true 20\n"
                             "expect pref-int TotalUnlockedLevel_Dungeon == 4\n";
  EXPECT_EQ(game.Run(script, "dead end"), 0) << game.Log();
}
