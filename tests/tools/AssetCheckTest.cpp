// Every shipped asset loads with the game's own loaders; a broken one is named with its field.
#include <gtest/gtest.h>

#include <fstream>

#include <set>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "tests/platform/save/TempFolder.h"
#include "tools/ContentChecks.h"
#include "tools/AssetChecker.h"
#include "tools/GameAssetChecks.h"

TEST(AssetCheck, EveryShippedAssetIsSound) {
  tktools::AssetChecker checker;
  tktools::AddGameAssetChecks(checker);
  auto report = checker.Run();
  // Without this, a run that found no files at all would pass with an empty error list.
  EXPECT_GT(report.checked, 0);
  // ADD_FAILURE does not stop the test, so one run lists all the broken assets.
  for (const auto& e : report.errors) ADD_FAILURE() << e.ToString();
}

TEST(AssetCheck, NamesTheBrokenFileAndField) {
  auto saved = tk::Assets::Root();
  auto dir = std::filesystem::temp_directory_path() / "tollkeep-assetcheck";
  // Clears what an interrupted earlier run may have left, since the folder name is fixed.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "levels/Block");
  std::filesystem::create_directories(dir / "data");
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before the checker reads it.
  std::ofstream(dir / "levels/Block/Level 1.json") << R"({"format": 1, "root": {"components": [{"type": "Nope"}]}})";
  std::ofstream(dir / "data/Broken.json") << "{";
  tk::Assets::SetRoot(dir);
  auto report = tktools::AssetChecker().Run();
  // The root is global. It is restored before the first assertion, because a failed ASSERT returns
  // at once and would leave later tests on the temporary folder.
  tk::Assets::SetRoot(saved);
  // The folders this fixture leaves out are named too (the game needs them).
  std::vector<tk::Error> named;
  for (auto& e : report.errors)
    if (e.message.find("missing folder") == std::string::npos) named.push_back(e);
  ASSERT_EQ(named.size(), 2u);
  // Files are named relative to the assets root, with the levels reported before the data.
  EXPECT_EQ(named[0].file, "levels/Block/Level 1.json");
  EXPECT_NE(named[0].field.find("components[0].type"), std::string::npos);
  EXPECT_EQ(named[1].file, "data/Broken.json");
  std::filesystem::remove_all(dir);
}

TEST(AssetCheck, AMissingOrEmptyAssetsFolderIsRefused) {
  auto saved = tk::Assets::Root();
  TempFolder dir;
  // The folder "none" is never created, so this run sees a root that does not exist, while the
  // next sees one that exists but is empty.
  tk::Assets::SetRoot(dir / "none");
  auto missing = tktools::AssetChecker().Run();
  tk::Assets::SetRoot(dir.path());
  auto empty = tktools::AssetChecker().Run();
  std::filesystem::create_directories(dir / "levels/Block");  // a folder without files
  auto noLevels = tktools::AssetChecker().Run();
  tk::Assets::SetRoot(saved);
  ASSERT_EQ(missing.errors.size(), 1u);
  // A missing root gives a single error instead of one for each folder that would be inside it.
  EXPECT_EQ(missing.errors[0].ToString(), (dir / "none").string() + ": the assets folder does not exist");
  std::set<std::string> folders;
  for (auto& e : empty.errors) folders.insert(e.file);
  // Comparing as a set leaves the order of the reports free but still fails on an extra or absent
  // folder.
  EXPECT_EQ(folders, (std::set<std::string>{"scenes", "prefabs", "levels", "screens", "data", "texts"}));
  bool levelsNamed = false;
  for (auto& e : noLevels.errors) levelsNamed = levelsNamed || e.ToString() == "levels: no .json files (the game needs its scene files)";
  EXPECT_TRUE(levelsNamed);
}

TEST(AssetCheck, WhatLoadersRefuseOrOnlyLogIsCounted) {
  auto saved = tk::Assets::Root();
  TempFolder dir;
  std::filesystem::create_directories(dir / "data");
  std::filesystem::create_directories(dir / "art");
  // The first record is sound and the second has its level as text, so the error must point to
  // data[1], counting from zero.
  std::ofstream(dir / "data/HintList.json") << R"({"data": [{"level": 1, "steps": [0]}, {"level": "3", "steps": [1]}]})";
  std::ofstream(dir / "data/ItemList.json") << R"({"skinList": 5})";
  // This SVG is well formed but has no width, height or viewBox; the next one breaks off inside
  // its opening tag.
  std::ofstream(dir / "art/broken.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>";
  std::ofstream(dir / "art/truncated.svg") << "<svg width=\"10\" height";
  tk::Assets::SetRoot(dir.path());
  tktools::AssetChecker checker;
  tktools::AddContentChecks(checker);
  // A check whose loader only logs: the line becomes the file's problem.
  checker.AddCheck({"data", ".json", "a logging loader", [](const std::string& f, tktools::AssetReport&) {
                      // The callback leaves its report argument untouched, so the error expected
                      // for this file can only come from the captured log line.
                      if (f == "data/HintList.json") tk::Log::Error("test", "odd record skipped");
                    }});
  auto report = checker.Run();
  tk::Assets::SetRoot(saved);
  // File and field must match exactly, the message only in part, so its wording can grow without
  // breaking the test.
  auto has = [&](const std::string& file, const std::string& field, const std::string& part) {
    for (auto& e : report.errors)
      if (e.file == file && e.field == field && e.message.find(part) != std::string::npos) return true;
    return false;
  };
  // All errors are joined into one text so that a failed lookup shows what was reported instead.
  std::string all;
  for (auto& e : report.errors) all += e.ToString() + "\n";
  EXPECT_TRUE(has("data/HintList.json", "data[1].level", "must be an integer")) << all;
  EXPECT_TRUE(has("data/ItemList.json", "skinList", "")) << all;
  EXPECT_TRUE(has("art/broken.svg", "", "not an SVG image with a size")) << all;
  EXPECT_TRUE(has("art/truncated.svg", "", "")) << all;
  EXPECT_TRUE(has("data/HintList.json", "", "logged while checking: [test] odd record skipped")) << all;
}

// Numbers too large for a double or out of a field's range and trees too deep are errors of their
// file, never a crash of the checker (the fixture's files, and a level nested thousands deep).
TEST(AssetCheck, ReportsBadNumbersAndDeepTreesAsErrors) {
  auto saved = tk::Assets::Root();
  auto dir = std::filesystem::temp_directory_path() / "tollkeep-assetcheck-badinput";
  std::filesystem::remove_all(dir);
  std::filesystem::copy(TK_FIXTURES "/badinput/assets", dir, std::filesystem::copy_options::recursive);
  // Builds 3000 objects nested through their children arrays around an empty one. Each "]}" closes
  // one array and its object, and the last brace, added when the file is written, closes the
  // outermost object.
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
  // The folder can go before the checks because the report keeps its own copies of the texts.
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
  // The field is compared as a prefix, because the real path may run on: the deep level's error
  // lies far below children[0]. Other errors in the report are allowed; each expected one only has
  // to be found.
  for (const auto& e : expected) {
    bool found = false;
    for (const auto& err : report.errors)
      found = found || (err.file == e.file && err.field.rfind(e.field, 0) == 0 &&
                        err.message.find(e.message) != std::string::npos);
    EXPECT_TRUE(found) << e.file << " " << e.field;
  }
}
