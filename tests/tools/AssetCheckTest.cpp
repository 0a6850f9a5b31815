// Every shipped asset loads with the game's own loaders; a broken one is named with its field.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Assets.h"
#include "tools/AssetChecker.h"
#include "tools/GameAssetChecks.h"

TEST(AssetCheck, EveryShippedAssetIsSound) {
  tktools::AssetChecker checker;
  tktools::AddGameAssetChecks(checker);
  auto report = checker.Run();
  EXPECT_GT(report.checked, 0);
  for (const auto& e : report.errors) ADD_FAILURE() << e.ToString();
}

TEST(AssetCheck, NamesTheBrokenFileAndField) {
  auto saved = tk::Assets::Root();
  auto dir = std::filesystem::temp_directory_path() / "tollkeep-assetcheck";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "levels/Block");
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "levels/Block/Level 1.json") << R"({"format": 1, "root": {"components": [{"type": "Nope"}]}})";
  std::ofstream(dir / "data/Broken.json") << "{";
  tk::Assets::SetRoot(dir);
  auto report = tktools::AssetChecker().Run();
  tk::Assets::SetRoot(saved);
  ASSERT_EQ(report.errors.size(), 2u);
  EXPECT_EQ(report.errors[0].file, "levels/Block/Level 1.json");
  EXPECT_NE(report.errors[0].field.find("components[0].type"), std::string::npos);
  EXPECT_EQ(report.errors[1].file, "data/Broken.json");
  std::filesystem::remove_all(dir);
}
