// Every button of the home screen (its mode tiles too), the level grid, the Dungeon grid (a first,
// a locked and the last page), the pause, quit and settings dialogs, the result screens of Block
// and Dungeon and the end of the Dungeon mode, pressed through the real main scene: each leads
// somewhere live (a level being played, the home screen taking input, or a dialog over it), and
// the back key from there leads somewhere live again. The back key on the home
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
#include "platform/ui/Text.h"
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

// Level `level` of `mode` played with `block` Block and `open` levels of the mode open, ended by
// `how` (FinishLevel or GameOver), until `screen` is up and settled.
std::string Ended(const std::string& mode, int level, int block, int open, const std::string& how,
                  const std::string& screen) {
  return "pref-set-int TotalUnlockedLevel_Block " + std::to_string(block) + "\npref-set-int TotalUnlockedLevel_" + mode +
         " " + std::to_string(open) + "\ncall @Controller PlayChallenge " + std::to_string(level) + " " + mode +
         "\nuntil active /Main/UI/Home == false 3\nwait 1\ncall @GameController " + how + "\nuntil active " + kPanels +
         screen + " == true 4\nwait 1\n";
}
// The Dungeon grid opened from its home tile with `block` Block and `open` Dungeon levels open,
// then paged on `pages` times.
std::string DungeonGrid(int block, int open, int pages) {
  std::string s = "pref-set-int TotalUnlockedLevel_Block " + std::to_string(block) +
                  "\npref-set-int TotalUnlockedLevel_Dungeon " + std::to_string(open) +
                  "\ncall @Home SetUp\nframes 2\ntap-ui /Main/UI/Home/ModePanel/Dungeon\nwait 1\n";
  for (int i = 0; i < pages; ++i) s += "tap-ui " + kPanels + "LevelChallengePanel/Unlock/NextButton\nwait 0.5\n";
  return s;
}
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
        Context{"quit", "back\nwait 1\n", kPanels + "QuitPanel", {kPanels + "QuitPanel/Box/Yes"}},
        // The result screens of Block and of Dungeon (fewer than six levels open: the large
        // buttons; more: the small row), and the end of the Dungeon mode.
        Context{"block win", Ended("Block", 12, 12, 1, "FinishLevel", "ResultPanel"), kPanels + "ResultPanel", {}},
        Context{"block loss", Ended("Block", 5, 6, 1, "GameOver", "ResultPanelFail"), kPanels + "ResultPanelFail", {}},
        Context{"dungeon win", Ended("Dungeon", 3, 14, 3, "FinishLevel", "ResultPanel"), kPanels + "ResultPanel", {}},
        Context{"dungeon win many open", Ended("Dungeon", 10, 30, 10, "FinishLevel", "ResultPanel"), kPanels + "ResultPanel", {}},
        Context{"dungeon loss", Ended("Dungeon", 3, 14, 5, "GameOver", "ResultPanelFail"), kPanels + "ResultPanelFail", {}},
        Context{"dungeon end", Ended("Dungeon", 40, 60, 40, "FinishLevel", "FinishChallengePanel"),
                kPanels + "FinishChallengePanel", {}},
        // The Dungeon grid: a first page with open levels, a page locked by the unlock table, the
        // last page (four levels).
        Context{"dungeon grid", DungeonGrid(30, 12, 0), kPanels + "LevelChallengePanel", {}},
        Context{"dungeon grid locked page", DungeonGrid(30, 12, 2), kPanels + "LevelChallengePanel", {}},
        Context{"dungeon grid last page", DungeonGrid(60, 25, 1), kPanels + "LevelChallengePanel", {}}),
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

// Where each button of the result screens, the end of the Dungeon mode and the Dungeon grid
// leads: the level and mode it starts, or the screen it opens.
struct Lead {
  const char* name;
  std::string open, press, then;
  std::string label = "", text = "";  // a label the open screen shows (under the panels), its text
};
void PrintTo(const Lead& l, std::ostream* os) { *os << l.name; }
class ButtonLeads : public ::testing::TestWithParam<Lead> {};

namespace {
std::string Playing(const std::string& mode, int level) {
  return "wait 1\nexpect get @GameController currentMode == \"" + mode + "\"\nexpect get @GameController currentLevel == " +
         std::to_string(level) + "\nexpect active " + kPanels + "GameUI == true\n";
}
const std::string kHome = "wait 1.5\nexpect active /Main/UI/Home == true\nexpect call ScreenQuery Shown == [\"Home\"]\n";
std::string Tap(const std::string& path) { return "tap-ui " + kPanels + path + "\n"; }
std::string GridOn(int page, const std::string& text) {
  const std::string grid = kPanels + "LevelChallengePanel/Unlock/";
  return "expect get " + grid + "Grid LevelGrid.current == " + std::to_string(page) + "\nexpect get " + grid +
         "PageText Text.text == \"" + text + "\"\n";
}
}  // namespace

TEST_P(ButtonLeads, WhereItSays) {
  const Lead& c = GetParam();
  WalkGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Run(kStart + c.open, "open"), 0) << game.Log();
  if (!c.label.empty()) {
    tk::GameObject* label = game.Find(kPanels + c.label);
    ASSERT_TRUE(label && label->GetComponent<tk::Text>()) << c.label;
    EXPECT_EQ(label->GetComponent<tk::Text>()->text, c.text);
  }
  EXPECT_EQ(game.Run(c.press + c.then, c.name), 0) << game.Log();
  EXPECT_EQ(game.WhyDead(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ButtonLeads,
    ::testing::Values(
        // A Dungeon win with few levels open: the next Dungeon level, Classic at its next level,
        // the same level again, home (the back key too).
        Lead{"dungeon next", Ended("Dungeon", 3, 14, 3, "FinishLevel", "ResultPanel"), Tap("ResultPanel/NextBig"), Playing("Dungeon", 4)},
        Lead{"dungeon to classic", Ended("Dungeon", 3, 14, 3, "FinishLevel", "ResultPanel"), Tap("ResultPanel/PlayNormalBig"),
             Playing("Block", 14), "ResultPanel/PlayNormalBig/NormalLevelTextBig", "Classic\nLevel 014"},
        Lead{"dungeon retry", Ended("Dungeon", 3, 14, 3, "FinishLevel", "ResultPanel"), Tap("ResultPanel/RetryBtn"), Playing("Dungeon", 3)},
        Lead{"dungeon win home", Ended("Dungeon", 3, 14, 3, "FinishLevel", "ResultPanel"), Tap("ResultPanel/HomeBtn"), kHome},
        Lead{"dungeon win back", Ended("Dungeon", 3, 14, 3, "FinishLevel", "ResultPanel"), "back\n", kHome},
        // More levels open: the small row.
        Lead{"dungeon next small", Ended("Dungeon", 10, 30, 10, "FinishLevel", "ResultPanel"), Tap("ResultPanel/NextSmall"),
             Playing("Dungeon", 11)},
        Lead{"dungeon to classic small", Ended("Dungeon", 10, 30, 10, "FinishLevel", "ResultPanel"),
             Tap("ResultPanel/PlayNormalSmall"), Playing("Block", 30)},
        // A save with Block progress past the shipped Block levels: Dungeon's next level is still
        // Dungeon's, not the random Block level offered past the last Block level.
        Lead{"dungeon next past the block count", Ended("Dungeon", 38, 60, 38, "FinishLevel", "ResultPanel"),
             Tap("ResultPanel/NextSmall"), Playing("Dungeon", 39)},
        // The Dungeon lose screen: the same level, Classic at its next level, home; back retries.
        Lead{"dungeon loss retry", Ended("Dungeon", 3, 14, 5, "GameOver", "ResultPanelFail"), Tap("ResultPanelFail/RetrySmall"),
             Playing("Dungeon", 3)},
        Lead{"dungeon loss to classic", Ended("Dungeon", 3, 14, 5, "GameOver", "ResultPanelFail"),
             Tap("ResultPanelFail/PlayNormalBtn"), Playing("Block", 14), "ResultPanelFail/PlayNormalBtn/LevelText2",
             "Classic\nLevel 014"},
        Lead{"dungeon loss home", Ended("Dungeon", 3, 14, 5, "GameOver", "ResultPanelFail"), Tap("ResultPanelFail/HomeBtn"), kHome},
        Lead{"dungeon loss back", Ended("Dungeon", 3, 14, 5, "GameOver", "ResultPanelFail"), "back\n", Playing("Dungeon", 3)},
        // After Dungeon level 40 (Block progress past the shipped levels, so that all 40 are open):
        // the end-of-mode dialog, on to Classic at its last level or home.
        Lead{"dungeon end to classic", Ended("Dungeon", 40, 60, 40, "FinishLevel", "FinishChallengePanel"),
             Tap("FinishChallengePanel/Box/PlayButton"), Playing("Block", std::min(60, tktest::CatalogueLevels("Block")))},
        Lead{"dungeon end home", Ended("Dungeon", 40, 60, 40, "FinishLevel", "FinishChallengePanel"),
             Tap("FinishChallengePanel/Box/HomeButton"), kHome, "FinishChallengePanel/Box/Title", "Mode complete!"},
        // The last open level of a mode whose unlock table holds more back: the dialog names the
        // Block level that opens them, and still leads on.
        Lead{"dungeon end of the open levels", Ended("Dungeon", 10, 20, 10, "FinishLevel", "FinishChallengePanel"),
             Tap("FinishChallengePanel/Box/PlayButton"), Playing("Block", 20), "FinishChallengePanel/Box/Title",
             "Win Classic level 24 for more levels!"},
        // The Dungeon grid opens on the page of the level to play, also when it ends a page; a
        // level locked by the unlock table says so; the last page holds levels 37 to 40.
        Lead{"dungeon grid end of a page", DungeonGrid(30, 12, 0), "", GridOn(0, "1/4") + Tap("LevelChallengePanel/Unlock/Grid/Pages/Page/Level12") +
             Playing("Dungeon", 12)},
        Lead{"dungeon grid locked", DungeonGrid(30, 12, 1), GridOn(1, "2/4") + Tap("LevelChallengePanel/Unlock/Grid/Pages/Page/Level8"),
             "wait 0.5\nexpect active " + kPanels + "MessagePanel == true\nexpect get @GameController isLevelDone == false\n"},
        Lead{"dungeon grid last page", DungeonGrid(60, 38, 0), GridOn(3, "4/4") +
             "expect active " + kPanels + "LevelChallengePanel/Unlock/Grid/Pages/Page/Level5 == false\n" +
             Tap("LevelChallengePanel/Unlock/Grid/Pages/Page/Level2"), Playing("Dungeon", 38)},
        Lead{"dungeon grid close", DungeonGrid(30, 12, 0), Tap("LevelChallengePanel/Close"), kHome}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });
