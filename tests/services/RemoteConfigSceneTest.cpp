// The remote configuration in the real main scene: a file in the data folder changes the hearts,
// the level group and the ad pacing at start-up and opens the new-game dialog; a refused value is named in the log and keeps the
// stored one; a broken file leaves every value as it was and the game starts as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/Log.h"
#include "services/RemoteConfig.h"
#include "services/ServicesSettings.h"
#include "state/HeartManager.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {

// Keeps the engine's log lines while it lives.
struct LogLines {
  std::string text;
  tk::Log::Sink old;
  LogLines() {
    old = tk::Log::SetSink([this](tk::LogLevel, std::string_view module, std::string_view line) {
      text += std::string(module) + ": " + std::string(line) + "\n";
    });
  }
  ~LogLines() { tk::Log::SetSink(old); }
};

struct RemoteFolder {
  std::filesystem::path dir;
  explicit RemoteFolder(const std::string& text) {
    dir = std::filesystem::temp_directory_path() / ("tk_remote_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / RemoteConfig::kFileName) << text;
    ServicesSettings::dataFolderOverride = dir;
  }
  ~RemoteFolder() {
    ServicesSettings::dataFolderOverride.clear();
    HeartManager::MAX_HEART = 5;
    HeartManager::REFILL_TIMES = "50-1,100-3,200-5,300-10,1000-15";
    std::filesystem::remove_all(dir);
  }
};

}  // namespace

TEST(RemoteConfigScene, RemoteValuesReachHeartsLevelGroupAndPacingAndBadOnesAreRefused) {
  RemoteFolder remote(R"({"Max_heart": "8", "HeartRegenRate": "", "LevelGroup": 2, "NewGame": "com.tollkeep.next",
    "AdSetting_level2": "5,15,35,60", "AdSetting_play2": "3,,2,2", "AdSetting_time_reward2": "soon"})");
  LogLines log;
  tktest::MainSceneGame game("remote-config");
  ASSERT_TRUE(game.error.empty()) << game.error;
  const std::string script =
      "until get @AnalyticsManager check == true 2\nframes 2\n"
      "expect call PrefInfo GetHeart == 8\n"
      "expect pref-int LevelGroup == 2\n"
      "expect pref-str AdSetting_level == \"5,15,35,60\"\n"
      "expect pref-str AdSetting_play == null\n"
      "expect pref-int AdSetting_time_reward == null\n"
      // The promoted game's dialog opens over the home screen.
      "wait 2\nexpect pref-str NewGame == \"com.tollkeep.next\"\nexpect call @NewGamePanel IsShowing == true\n";
  EXPECT_EQ(game.Run(script, "remote"), 0) << game.Log();
  EXPECT_EQ(HeartManager::REFILL_TIMES, "50-1,100-3,200-5,300-10,1000-15");  // empty: kept
  EXPECT_NE(log.text.find("remote-config.json: AdSetting_play2: entry 2"), std::string::npos) << log.text;
  EXPECT_NE(log.text.find("remote-config.json: AdSetting_time_reward2"), std::string::npos);
}

TEST(RemoteConfigScene, ABrokenFileChangesNothing) {
  for (const char* text : {"{not json", "[1, 2]", R"({"Max_heart": "x"})"}) {
    SCOPED_TRACE(text);
    RemoteFolder remote(text);
    LogLines log;
    tktest::MainSceneGame game("remote-broken");
    ASSERT_TRUE(game.error.empty()) << game.error;
    EXPECT_EQ(game.Run("wait 1\nexpect call PrefInfo GetHeart == 5\nexpect pref-int LevelGroup == null\n", "broken"), 0)
        << game.Log();
    EXPECT_NE(log.text.find(RemoteConfig::kFileName), std::string::npos) << log.text;
  }
}
