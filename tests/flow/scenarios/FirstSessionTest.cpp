// A new player's first minutes, played by the game binary from its loader: the home screen, Block
// level 1 won with its pin, the win screen's payment, Next into level 2; and Escape on the win
// screen going home. The scripts live in tests/fixtures/scenarios/.
#include <gtest/gtest.h>

#include "tests/platform/runtime/RunHelpers.h"

namespace {
void Play(const char* script) {
  auto data = tktest::FreshFolder("scenario");
  auto run = tktest::RunGame("--headless --now 2026-12-23T09:00:00 --data-dir '" + data.string() + "' --script '" +
                             TK_FIXTURES "/scenarios/" + script + "'");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("\"ok\":false"), std::string::npos) << run.out;
  std::filesystem::remove_all(data);
}
}  // namespace

TEST(FirstSession, LoaderHomeLevelOneWinPaysAndNextLeadsToLevelTwo) { Play("first-win.txt"); }

TEST(FirstSession, EscapeOnTheWinScreenGoesHome) { Play("win-escape-home.txt"); }
