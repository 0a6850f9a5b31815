// A broken screen file in the main scene: the loader screen names it instead of loading for ever,
// and the headless game stops with status 2 and the file and field in its message.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/runtime/RunHelpers.h"

TEST(LoaderError, ABrokenScreenIsNamedAndTheHeadlessGameStops) {
  auto dir = tktest::FreshFolder("broken-assets");
  auto data = tktest::FreshFolder("broken-data");
  std::filesystem::copy(TK_SOURCE_ASSETS, dir / "assets", std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(TK_FIXTURES "/badinput/BrokenHome.json", dir / "assets/screens/Home.json",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string shot = (dir / "loader.png").string();
  auto run = tktest::RunGame("--headless --frames 600 --assets '" + (dir / "assets").string() + "' --data-dir '" +
                             data.string() + "' --screenshot '" + shot + "'");
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find("cannot go on: screens/Home.json: root.children[0].scale[1]: malformed JSON"),
            std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::exists(shot)) << "the loader screen with the error is drawn";
  // A script stops on the same error, naming its line.
  std::ofstream(dir / "wait.txt") << "wait 30\n";
  auto scripted = tktest::RunGame("--headless --assets '" + (dir / "assets").string() + "' --data-dir '" +
                                  data.string() + "' --script '" + (dir / "wait.txt").string() + "'");
  EXPECT_EQ(scripted.status, 2) << scripted.out;
  EXPECT_NE(scripted.out.find("wait.txt:1: the game cannot go on: screens/Home.json"), std::string::npos)
      << scripted.out;
  if (!HasFailure()) std::filesystem::remove_all(dir);
  std::filesystem::remove_all(data);
}
