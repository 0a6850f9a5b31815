// Analytics: level numbers padded to three digits, level event names, and events written to the
// data folder's log 1 s after the call when ready, 5 s after it when never ready.
#include "tests/services/ServicesFixture.h"

#include "platform/services/JsonLinesFile.h"

namespace tk::test {
namespace {

TEST(AnalyticsGetLevel, PadsToThreeDigits) {
  const std::pair<int, const char*> cases[] = {{0, "000"}, {5, "005"}, {9, "009"}, {10, "010"},
                                               {42, "042"}, {99, "099"}, {100, "100"}, {123, "123"}, {1234, "1234"}};
  for (auto [level, text] : cases) EXPECT_EQ(AnalyticsManager::GetLevel(level), text) << level;
}

class Analytics : public ServicesFixture {
 protected:
  std::vector<nlohmann::json> Lines() {
    auto r = JsonLinesFile(LogFile()).ReadAll();
    return r ? *r : std::vector<nlohmann::json>{};
  }
  // Runs frames until the log holds `count` lines; returns the seconds that took (or -1).
  float SecondsUntilLines(size_t count, float limit) {
    for (int f = 1; f <= int(limit * 60); ++f) {
      Frames(1);
      if (Lines().size() >= count) {
        sentAt = Clock::Now().ToIso();
        return f / 60.f;
      }
    }
    return -1;
  }
  std::string sentAt;
};

TEST_F(Analytics, ReadyAfterStartUpWhenTheLogOpens) {
  Build();
  EXPECT_TRUE(AnalyticsManager::Instance->isReady);
  EXPECT_TRUE(AnalyticsManager::Instance->collectionEnabled);
  EXPECT_TRUE(std::filesystem::exists(LogFile()));
}

TEST_F(Analytics, LevelEventIsWrittenOneSecondAfterTheCallWithItsTime) {
  Build();
  AnalyticsManager::Instance->LogLevel(5, GameMode::Dungeon);
  const float took = SecondsUntilLines(1, 3);
  EXPECT_NEAR(took, 1.0f, 0.05f);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "LEVEL_1_005");
  EXPECT_EQ(lines[0]["time"], sentAt);
}

TEST_F(Analytics, EventsWaitForReadinessAtMostFiveSecondsInAll) {
  Build();
  AnalyticsManager& analytics = *AnalyticsManager::Instance;
  analytics.isReady = false;
  analytics.LogEvent("NEVER_READY");
  EXPECT_NEAR(SecondsUntilLines(1, 8), 5.0f, 0.05f);

  analytics.LogEvent("READY_LATER");
  Seconds(2.5f);
  EXPECT_EQ(Lines().size(), 1u);
  analytics.isReady = true;
  Frames(1);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "NEVER_READY");
  EXPECT_EQ(lines[1]["event"], "READY_LATER");
}

TEST_F(Analytics, NotReadyWithoutADataFolderAndNothingIsWritten) {
  ServicesSettings::dataFolderOverride = folder / "file-not-folder";
  std::ofstream(folder / "file-not-folder") << "x";  // a file where the folder should be
  Build();
  EXPECT_FALSE(AnalyticsManager::Instance->isReady);
  AnalyticsManager::Instance->LogEvent("LOST");
  Seconds(6);  // logged, no crash
  EXPECT_FALSE(std::filesystem::is_directory(folder / "file-not-folder"));
}

}  // namespace
}  // namespace tk::test
