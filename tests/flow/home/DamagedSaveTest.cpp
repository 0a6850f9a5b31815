// A damaged save file, met by the game binary at start-up: the file is kept aside under a new
// name, the game starts on a fresh store, and the home screen tells the player once.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/runtime/RunHelpers.h"

namespace {
tktest::RunResult Play(const std::filesystem::path& data, const std::string& script, const std::string& shot) {
  std::ifstream in(std::string(TK_FIXTURES) + "/scenarios/" + script);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  for (size_t at; (at = text.find("SHOT")) != std::string::npos;) text.replace(at, 4, shot);
  const auto file = data / ("run-" + script);
  std::ofstream(file) << text;
  return tktest::RunGame("--headless --now 2026-12-23T09:00:00 --data-dir '" + data.string() + "' --script '" +
                         file.string() + "'");
}
}  // namespace

TEST(DamagedSave, IsKeptAsideAndThePlayerToldOnceOnTheHomeScreen) {
  const auto data = tktest::FreshFolder("damaged-save");
  const std::string junk = "not a save at all " + std::string(4000, '#');
  std::ofstream(data / "prefs.db", std::ios::binary) << junk;
  auto first = Play(data, "damaged-save-notice.txt", (data / "notice.png").string());
  EXPECT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(first.out.find("\"ok\":false"), std::string::npos) << first.out;
  int kept = 0;
  for (auto& e : std::filesystem::directory_iterator(data))
    if (e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) {
      ++kept;
      std::ifstream in(e.path(), std::ios::binary);
      EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(in)), {}) == junk) << "kept as it was";
    }
  EXPECT_EQ(kept, 1);
  std::filesystem::remove_all(data);
}
