// Requests from the level to the screens: a quick message reaches its answerer, and one that
// nobody answers is a logged error naming the key instead of a silent skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mechanics/levels/LevelScreens.h"
#include "platform/core/Log.h"

namespace {

TEST(LevelScreens, AQuickMessageReachesItsAnswererOrIsAnError) {
  std::vector<std::string> errors;
  auto saved = tk::Log::SetSink([&](tk::LogLevel level, std::string_view, std::string_view text) {
    if (level == tk::LogLevel::Error) errors.emplace_back(text);
  });
  std::vector<std::pair<std::string, bool>> shown;
  tk::Connection answered = LevelScreens::quickMessage.Connect(
      [&](const std::string& key, bool retry) { shown.emplace_back(key, retry); });
  LevelScreens::ShowQuickMessage("Message/NoWay", true);
  answered.Disconnect();
  LevelScreens::ShowQuickMessage("Message/Blocked", false);
  tk::Log::SetSink(saved);

  EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"Message/NoWay", true}}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Message/Blocked"), std::string::npos);
}

}  // namespace
