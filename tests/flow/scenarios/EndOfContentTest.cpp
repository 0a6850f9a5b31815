// Every way into a level past the last one shipped, and into a level that cannot be loaded, played
// through the real main scene: each ends on a live screen (the home screen, or a dialog over it)
// whose back key works, with the saved progress as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Assets.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
namespace fs = std::filesystem;

const std::string kPanels = "/Main/UI/Panels/";
const int kBlock = tktest::CatalogueLevels("Block");
const int kDungeon = tktest::ShippedLevels("Dungeon");

// A game on the home screen with the saved values `prefs`; random levels are switched off in the
// settings dialog unless `random`.
struct EndGame : tktest::MainSceneGame {
  explicit EndGame(const std::string& assets = "") : MainSceneGame("end-of-content", assets) {}
  int Start(const std::string& prefs, bool random = false) {
    const std::string settings = "/Main/UI/Panels/SettingPanel";
    std::string off = "tap-ui /Main/UI/Home/SettingsButton\nwait 1\ntap-ui " + settings + "/Box/Switches/Random\n" +
                      "tap-ui " + settings + "/Box/Close\nwait 1\nexpect pref-int RandomLevel == 0\n";
    return Run("wait 2\n" + (random ? "" : off) + prefs + "call @Home SetUp\nframes 2\n", "start");
  }
};

std::string AllWon() {
  const std::string last = std::to_string(kBlock);
  return "pref-set-int TotalUnlockedLevel_Block " + std::to_string(kBlock + 1) + "\ncall PrefInfo SetLevelStats " + last +
         " Block 3 1\n";
}

// The end: the home screen is up with `dialog` over it; the back key closes the dialog and then
// asks whether to quit; the next Block level to play is still `next`.
std::string EndsLive(const std::string& dialog, int next) {
  return "wait 1.2\nexpect active /Main/UI/Home == true\nexpect active " + kPanels + dialog +
         " == true\nexpect get @GameController isLevelDone == false\nexpect get @LevelManager selectedLevelMap == null\n"
         "back\nwait 1.2\nexpect active " + kPanels + dialog + " == false\nback\nwait 0.2\nexpect active " + kPanels +
         "QuitPanel == true\nexpect pref-int TotalUnlockedLevel_Block == " + std::to_string(next) + "\n";
}

// A level of the main mode being played: its map shown under the heads-up panel.
std::string Playing(const std::string& levelCheck) {
  return "until active " + kPanels + "GameUI == true 3\nexpect get @GameController currentLevel " + levelCheck +
         "\nuntil active /Main/UI/Home == false 2\n";
}

// From a level back to the home screen, which then takes the back key again.
const std::string kBackHome = "call @GameController Close\nwait 1.2\n";
// Closes the quit question that EndsLive leaves open: "no" keeps the game.
const std::string kStay = "tap-ui /Main/UI/Panels/QuitPanel/Box/No\nwait 1.2\nexpect active /Main/UI/Panels/QuitPanel == false\nexpect active /Main/UI/Home == true\n";

// Plays level `level` of Block and ends it: `how` is FinishLevel or GameOver; waits for its screen.
std::string PlayAndEnd(int level, const std::string& how, const std::string& screen) {
  return "call @Controller PlayChallenge " + std::to_string(level) + " Block\n" + Playing("== " + std::to_string(level)) +
         "call @GameController " + how + "\nuntil active " + kPanels + screen + " == true 5\nwait 1.2\n";
}
}  // namespace

TEST(EndOfContent, EveryEntryPastTheLastLevelEndsOnALiveScreen) {
  ASSERT_GE(kBlock, 2);
  const int next = kBlock + 1;
  const std::string last = std::to_string(kBlock);
  struct Entry {
    const char* name;
    std::string steps;
  };
  const std::vector<Entry> entries = {
      {"the catalogue", "expect call @LevelManager GetTotalLevel Block == " + last +
                            "\nexpect call @LevelManager GetTotalLevel Dungeon == " + std::to_string(kDungeon) +
                            "\nexpect call @LevelManager GetTotalLevel Dig == 0\nexpect call @LevelManager GetTotalLevel IQ == 0\n"
                            "expect get /Main/UI/Home/PlayButton/LevelText text == \"All levels done!\"\n"
                            "expect get /Main/UI/Home/ModePanel/Tower/Text text == \"Coming soon\"\n"
                            "expect active /Main/UI/Home/CastleButton == true\n"},
      {"the castle button", "tap-ui /Main/UI/Home/CastleButton\nwait 1.5\n"
                            "expect active /Main/UI/Panels/GameUI_Build == true\n"
                            "tap-ui /Main/UI/Panels/GameUI_Build/Top/HomeBtn\nwait 1.5\n"
                            "expect active /Main/UI/Home == true\nexpect get /Main/UI/Home Home.isStarted == false\n"},
      {"play on the home screen", "tap-ui /Main/UI/Home/PlayButton\n" + EndsLive("FinishEndlessPanel", next)},
      {"a grid tile past the last", "call " + kPanels + "SelectLevelPanel OnSelected " + last + "\n" +
                                        EndsLive("FinishEndlessPanel", next)},
      {"next on the win screen", PlayAndEnd(kBlock, "FinishLevel", "ResultPanel") + "tap-ui " + kPanels +
                                     "ResultPanel/NextBig\n" + EndsLive("RandomLevelPanel", next)},
      {"the lose screen's free skip", PlayAndEnd(kBlock, "GameOver", "ResultPanelFail") + "call " + kPanels +
                                          "ResultPanelFail FreeGift\nwait 6\n" + EndsLive("RandomLevelPanel", next)},
      {"the Dig tile", "tap-ui /Main/UI/Home/ModePanel/Dig\n" + EndsLive("FinishEndlessPanel", next)},
      {"the Goblin tile", "tap-ui /Main/UI/Home/ModePanel/Goblin\n" + EndsLive("FinishEndlessPanel", next)},
      {"Dungeon past its last level", "call @ModeButtonManager OnSelected Dungeon\n" + EndsLive("FinishEndlessPanel", next)},
      {"a Dungeon tile past its last", "tap-ui /Main/UI/Home/ModePanel/Dungeon\nwait 1.2\ncall " + kPanels +
                                           "LevelChallengePanel OnSelected " + std::to_string(kDungeon) + "\n" +
                                           EndsLive("FinishEndlessPanel", next)},
      {"an IQ pack", "call @Home PlayIQMode 0\n" + EndsLive("MessagePanel", next)},
      {"an IQ level", "call @Controller PlayChallenge 1 IQ\n" + EndsLive("FinishEndlessPanel", next)},
  };
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Start(AllWon() + "pref-set-int TotalUnlockedLevel_Dungeon " + std::to_string(kDungeon + 1) + "\n"), 0)
      << game.Log();
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    const bool asksToQuit = e.steps.find("QuitPanel") != std::string::npos;
    ASSERT_EQ(game.Run(e.steps + (asksToQuit ? kStay : ""), e.name), 0) << game.Log();
  }
}

// The home line counts the whole ramp: at its last level it reads "Level N / N", and the win there
// leads into the end-of-content dialog (EveryEntryPastTheLastLevelEndsOnALiveScreen).
TEST(EndOfContent, TheHomeLineCountsEveryShippedLevel) {
  const std::string last = std::to_string(kBlock);
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Start("pref-set-int TotalUnlockedLevel_Block " + last + "\n"), 0) << game.Log();
  EXPECT_EQ(game.Run("expect get /Main/UI/Home/PlayButton/LevelText text == \"Level " + last + " / " + last + "\"\n",
                     "home line"),
            0)
      << game.Log();
}

TEST(EndOfContent, RandomLevelsStayInsideTheShippedOnes) {
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Start(AllWon(), /*random=*/true), 0) << game.Log();
  const std::string inside = ">= 1\nexpect get @GameController currentLevel < " + std::to_string(kBlock);
  // From the home screen, then from the random-level offer after the last level's win.
  EXPECT_EQ(game.Run("expect get /Main/UI/Home/PlayButton/LevelText text == \"Random Level\"\n"
                     "tap-ui /Main/UI/Home/PlayButton\n" + Playing(inside) + kBackHome +
                         PlayAndEnd(kBlock, "FinishLevel", "ResultPanel") +
                         // The interstitial the pacing allows over this win screen is closed first.
                         "expect active /Main/Services/MasterControl/Ads/LocalAds/InterstitialAd == true\nwait 2.2\n"
                         "call @LocalAdsController CloseAd\nwait 0.5\n"
                         "tap-ui " + kPanels + "ResultPanel/NextBig\nwait 1.2\n"
                         "expect active " + kPanels + "RandomLevelPanel == true\ncall " + kPanels + "RandomLevelPanel PlayRandom\n" +
                         Playing(inside) + "expect pref-int TotalUnlockedLevel_Block == " + std::to_string(kBlock + 1) + "\n",
                     "random"),
            0)
      << game.Log();
}

TEST(EndOfContent, DamagedNextLevelsAreClampedAndAMissingVariantPlaysThePlainLevel) {
  ASSERT_FALSE(tk::Assets::Find("levels/Block/Level 6-3.json"));
  struct Case {
    int saved;
    std::string then;
  };
  const std::vector<Case> cases = {
      {0, Playing("== 1") + kBackHome},
      {-7, Playing("== 1") + kBackHome},
      {2000000000, EndsLive("FinishEndlessPanel", 2000000000) + kStay},
  };
  EndGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Start(""), 0) << game.Log();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    const std::string saved = std::to_string(c.saved);
    ASSERT_EQ(game.Run("pref-set-int TotalUnlockedLevel_Block " + saved +
                           "\ncall @Home SetUp\ntap-ui /Main/UI/Home/PlayButton\n" + c.then +
                           "expect pref-int TotalUnlockedLevel_Block == " + saved + "\n",
                       "clamp"),
              0)
        << game.Log();
  }
  // Level group 3 asks for "Level 6-3", which does not ship: the plain level 6 plays.
  EXPECT_EQ(game.Run("pref-set-int LevelGroup 3\npref-set-int TotalUnlockedLevel_Block 6\ncall @Home SetUp\n"
                     "tap-ui /Main/UI/Home/PlayButton\n" + Playing("== 6") +
                         "expect get @LevelManager selectedLevelMap == \"/Main/LevelManager/Level 6\"\n",
                     "variant"),
            0)
      << game.Log();
}

// A copy of the game's assets (links, except the Block levels) with Block level 2 broken.
class BrokenLevel : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const fs::path real = tk::Assets::Root();
    dir_ = tktest::FreshFolder("broken-level");
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
    fs::create_directories(dir_ / "levels/Block");
    for (const auto& entry : fs::directory_iterator(real / "levels"))
      if (entry.path().filename() != "Block") fs::create_directory_symlink(entry.path(), dir_ / "levels" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "levels/Block"))
      fs::create_symlink(entry.path(), dir_ / "levels/Block" / entry.path().filename());
    fs::remove(dir_ / "levels/Block/Level 2.json");
    std::ofstream(dir_ / "levels/Block/Level 2.json") << GetParam();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(BrokenLevel, PlayShowsANoticeOverTheHomeScreen) {
  EndGame game(dir_.string());
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Start("pref-set-int TotalUnlockedLevel_Block 2\n"), 0) << game.Log();
  EXPECT_EQ(game.Run("tap-ui /Main/UI/Home/PlayButton\nexpect get " + kPanels +
                         "MessagePanel/Box/Message text == \"This level could not be loaded. Back to the home screen.\"\n" +
                         EndsLive("MessagePanel", 2) +
                         // Next after the first win of level 1 goes the same way, from the win screen.
                         kStay + "pref-set-int TotalUnlockedLevel_Block 1\ncall @Home SetUp\n" +
                         PlayAndEnd(1, "FinishLevel", "ResultPanel") + "tap-ui " + kPanels + "ResultPanel/NextBig\n" +
                         EndsLive("MessagePanel", 2),
                     "broken"),
            0)
      << game.Log();
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenLevel,
                         ::testing::Values("{\"format\": 1, \"root\": {\"name\": \"Level 2\", \"chil",  // truncated
                                           "{\"format\": 1, \"root\": {\"name\": \"Level 2\"}}"));  // no level map
