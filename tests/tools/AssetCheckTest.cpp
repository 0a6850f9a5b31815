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

// Numbers too large for a double or out of a field's range and trees too deep are errors of their
// file, never a crash of the checker (the fixture's files, and a level nested thousands deep).
TEST(AssetCheck, ReportsBadNumbersAndDeepTreesAsErrors) {
  auto saved = tk::Assets::Root();
  auto dir = std::filesystem::temp_directory_path() / "tollkeep-assetcheck-badinput";
  std::filesystem::remove_all(dir);
  std::filesystem::copy(TK_FIXTURES "/badinput/assets", dir, std::filesystem::copy_options::recursive);
  std::string deep = R"({"format": 1, "root": )";
  for (int i = 0; i < 3000; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 3000; ++i) deep += "]}";
  std::ofstream(dir / "levels/Block/Level 2.json") << deep << "}";
  tk::Assets::SetRoot(dir);
  tktools::AssetChecker checker;
  tktools::AddGameAssetChecks(checker);
  auto report = checker.Run();
  tk::Assets::SetRoot(saved);
  std::filesystem::remove_all(dir);

  struct Expected { const char* file; const char* field; const char* message; };
  const Expected expected[] = {
      {"data/Huge.json", "rows[1].amount", "number overflow"},
      {"levels/Block/Level 1.json", "root.children[0].position[0]", "number overflow"},
      {"levels/Block/Level 2.json", "root(GameObject).children[0]", "nested deeper than"},
      {"levels/Block/Level 3.json", "root(Level 3).children[0](Heroes).components[0](CharacterGroup).amount",
       "not within 0..100000"},
      {"levels/Block/Level 4.json", "root(Level 4).children[0].position", "not within ±10000"},
      {"screens/Broken.json", "root.children[0].scale", "number overflow"},
      {"texts/en.json", "Common.Count", "number overflow"},
  };
  for (const auto& e : expected) {
    bool found = false;
    for (const auto& err : report.errors)
      found = found || (err.file == e.file && err.field.rfind(e.field, 0) == 0 &&
                        err.message.find(e.message) != std::string::npos);
    EXPECT_TRUE(found) << e.file << " " << e.field;
  }
}
