// Every button of the home screen (its mode tiles too), the level grid, and the pause, quit and
// settings dialogs, pressed through the real main scene: each leads somewhere live (a level
// being played, the home screen taking input, or a dialog over it). The back key on the home
// screen asks whether to quit, and in a level it pauses the game; quit really quits, "no" stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "ui/home/Home.h"
#include "platform/app/AppInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "tests/flow/scenarios/MainSceneGame.h"
#include "ui/GameUI.h"
#include "ui/framework/BackButtonController.h"

namespace {
const std::string kPanels = "/Main/UI/Panels/";

void CollectButtons(tk::GameObject& o, std::vector<std::string>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* b = o.GetComponent<tk::Button>(); b && b->interactable) out.push_back(o.Path());
  for (const auto& c : o.children()) CollectButtons(*c, out);
}

struct WalkGame : tktest::MainSceneGame {
  WalkGame() : MainSceneGame("button-walk") {}

  tk::GameObject* Find(const std::string& path) { return rt->scene().Find(path); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->AdvanceFrame();
  }
  // Somewhere the player can go on from; why not, otherwise.
  std::string WhyDead() {
    Home* home = Home::Instance;
    GameController* gc = GameController::Instance;
    auto* top = dynamic_cast<tk::Component*>(BackButtonController::Instance->Top());
    if (top && top->gameObject()->activeInHierarchy()) return "";
    if (gc && gc->SelectedMap() && GameUI::Instance->gameObject()->activeInHierarchy() && !gc->isLevelDone) return "";
    if (home && home->gameObject()->activeInHierarchy()) return home->isStarted ? "the home screen is stuck busy" : "";
    return "no level, no home screen and no dialog";
  }
  // Back to a quiet home screen: dialogs closed, the level left.
  void Reset() {
    for (int i = 0; i < 8 && BackButtonController::Instance->Top(); ++i) {
      BackButtonController::Instance->Back();
      Frames(30);
    }
    if (GameController::Instance->SelectedMap()) GameController::Instance->Close();
    Frames(45);
  }
  // Opens a context (a script), then presses each of its buttons in turn from a fresh context.
  void Walk(const std::string& open, const std::string& root, const std::vector<std::string>& skip = {}) {
    ASSERT_EQ(Run(open, "open " + root), 0) << Log();
    ASSERT_NE(Find(root), nullptr) << root;
    std::vector<std::string> buttons;
    CollectButtons(*Find(root), buttons);
    ASSERT_FALSE(buttons.empty()) << root;
    Reset();
    for (const std::string& b : buttons) {
      if (std::find(skip.begin(), skip.end(), b) != skip.end()) continue;
      SCOPED_TRACE(b);
      ASSERT_EQ(Run(open + "tap-ui \"" + b + "\"\nwait 1\n", b), 0) << Log();
      EXPECT_EQ(WhyDead(), "");
      Reset();
      EXPECT_EQ(WhyDead(), "") << "after leaving " << b;
    }
  }
};

// A player some way in: the mode tiles show, Dungeon has levels open.
const std::string kStart = "wait 2\npref-set-int TotalUnlockedLevel_Block 14\ncall @Home SetUp\nframes 2\n";
const std::string kInLevel = "call @Controller PlayChallenge 3 Block\nuntil active /Main/UI/Home == false 3\n";
}  // namespace

// Each context walked in a game of its own (they run side by side).
struct Context {
  const char* name;
  std::string open, root;
  std::vector<std::string> skip;
};
class ButtonWalk : public ::testing::TestWithParam<Context> {};

TEST_P(ButtonWalk, EveryButtonLeadsSomewhereLive) {
  const Context& c = GetParam();
  WalkGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Run(kStart, "start"), 0) << game.Log();
  game.Walk(c.open, c.root, c.skip);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ButtonWalk,
    ::testing::Values(
        Context{"home", "", "/Main/UI/Home", {}},
        Context{"grid", "tap-ui /Main/UI/Home/LevelsButton\nwait 1\n", kPanels + "SelectLevelPanel", {}},
        Context{"settings", "tap-ui /Main/UI/Home/SettingsButton\nwait 1\n", kPanels + "SettingPanel", {}},
        Context{"pause", kInLevel + "wait 1\nback\nwait 1\n", kPanels + "PausePanel", {}},
        Context{"pause settings", kInLevel + "wait 1\nback\nwait 1\ntap-ui " + kPanels + "PausePanel/Box/Settings\nwait 1\n",
                kPanels + "SettingPanel", {}},
        // "Yes" ends the game: BackKey below.
        Context{"quit", "back\nwait 1\n", kPanels + "QuitPanel", {kPanels + "QuitPanel/Box/Yes"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(BackKey, AsksToQuitAtHomeAndPausesALevel) {
  WalkGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  tk::AppInfo::Reset();
  tk::AppInfo::SetHeadless(true);
  const std::string pause = kPanels + "PausePanel";
  EXPECT_EQ(game.Run(kStart + kInLevel + "wait 1\nback\nexpect active " + pause +
                         " == true\n",
                     "pause"),
            0)
      << game.Log();
  EXPECT_EQ(game.rt->scene().time().timeScale, 0);
  EXPECT_EQ(game.Run("wait 1.2\nback\nwait 1\nexpect active " + pause + " == false\n", "resume"), 0) << game.Log();
  EXPECT_EQ(game.rt->scene().time().timeScale, 1);
  // At home: the quit question; "no" stays, the back key again asks, "yes" quits.
  EXPECT_EQ(game.Run("call @GameController Close\nwait 1.2\nback\nexpect active " + kPanels +
                         "QuitPanel == true\nwait 1.2\ntap-ui " + kPanels + "QuitPanel/Box/No\nwait 1.2\nexpect active " +
                         kPanels + "QuitPanel == false\nexpect active /Main/UI/Home == true\n",
                     "stay"),
            0)
      << game.Log();
  EXPECT_FALSE(tk::AppInfo::QuitRequested());
  EXPECT_EQ(game.Run("back\nwait 1.2\ntap-ui " + kPanels + "QuitPanel/Box/Yes\n", "quit"), 0) << game.Log();
  EXPECT_TRUE(tk::AppInfo::QuitRequested());
  tk::AppInfo::Reset();
  tk::AppInfo::SetHeadless(true);
}

// Leaving a level in the frames where it has just been set up under the home screen (the screen
// closes over it with an animation): the home screen comes back and stays, whether the player
// goes home through the heads-up panel or the level is closed by the game.
TEST(LeaveWhileStarting, TheHomeScreenStaysUp) {
  WalkGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  EXPECT_EQ(game.Run("wait 2\ntap-ui /Main/UI/Home/PlayButton\nuntil active " + kPanels +
                         "GameUI == true 3\nexpect active /Main/UI/Home == true\ntap-ui " + kPanels +
                         "GameUI/Bottom/Home\nwait 2\nexpect active /Main/UI/Home == true\n"
                         "expect call ScreenQuery Shown == [\"Home\"]\n",
                     "leave"),
            0)
      << game.Log();
}

// The settings opened from the pause menu lie above it in the main scene's panels, so the player
// sees and presses them, not the menu beneath.
TEST(PauseSettings, OpenAboveTheMenu) {
  WalkGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  EXPECT_EQ(game.Run(kStart + kInLevel + "wait 1\nback\nwait 1.2\ntap-ui " + kPanels + "PausePanel/Box/Settings\nwait 1\n" +
                         "expect active " + kPanels + "SettingPanel == true\n",
                     "settings"),
            0)
      << game.Log();
  tk::GameObject* settings = game.Find(kPanels + "SettingPanel");
  tk::GameObject* pause = game.Find(kPanels + "PausePanel");
  ASSERT_TRUE(settings && pause);
  EXPECT_GT(settings->SiblingIndex(), pause->SiblingIndex());
}
