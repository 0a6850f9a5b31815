// The content checks on small broken fixtures (tests/fixtures/levels-bad/) and file lists: each
// fault is a counted problem naming the file and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"
#include "tools/ContentChecks.h"
#include "tools/GameAssetChecks.h"
#include "tools/LevelChecks.h"

namespace {

std::string All(const tktools::AssetReport& r) {
  std::string s;
  for (auto& e : r.errors) s += e.ToString() + "\n";
  return s;
}

bool Has(const tktools::AssetReport& r, const std::string& file, const std::string& field, const std::string& part) {
  for (auto& e : r.errors)
    if (e.file == file && e.field == field && e.message.find(part) != std::string::npos) return true;
  return false;
}

// Runs every check a level file gets on a fixture, posed as `file`.
tktools::AssetReport CheckFixture(const std::string& fixture, const std::string& file) {
  tktools::AssetReport report;
  auto text = tk::ReadFileText(std::string(TK_FIXTURES) + "/levels-bad/" + fixture + ".json");
  EXPECT_TRUE(text) << fixture;
  if (!text) return report;
  tktools::CheckNumbersAreNumbers(file, nlohmann::json::parse(*text), report);
  tktools::CheckTags(file, nlohmann::json::parse(*text), report);
  auto tree = tk::SceneLoader::FromText(*text, file);
  if (!tree) {  // the loader's own refusal is the file's problem
    report.errors.push_back(tree.error());
    return report;
  }
  tktools::CheckLevelTree(file, **tree, report);
  tktools::CheckSceneContent(file, **tree, report);
  return report;
}

}  // namespace

TEST(ContentCheck, EachBrokenLevelFixtureIsNamedWithFileAndField) {
  struct Case {
    const char* fixture;
    const char* field;
    const char* message;
  };
  const Case cases[] = {
      {"amount-as-text", "root(Level).children[0](Map).children[0](Dynamic).children[1](Enemies).components[0](CharacterGroup).amount",
       "a number written as text (\"5\")"},
      {"crowd-amount-negative", "root(Level).children[0](Map).children[0](Dynamic).children[1](Enemies).components[0](CharacterGroup).amount",
       "-2 is not within 0..100000"},
      {"grid-spacing-zero", "Map/Nav: AINavMeshGenerator.pointDistributionSize", "must be a positive number"},
      {"wall-zero-size", "Map/WallA: BoxCollider2D.size", "a box of 0.6 x 0 (size times scale)"},
      {"sprite-missing", "Map/Deco: SpriteRenderer.sprite", "image art/no-such-image.svg"},
      {"castle-no-heroes", "Map", "no hero crowd"},
      {"tag-unknown", "Level/Map/WallA.tag", "unknown tag \"Walls\""},
  };
  const std::string file = "levels/Block/Level 1.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    auto report = CheckFixture(c.fixture, file);
    EXPECT_TRUE(Has(report, file, c.field, c.message)) << "expected " << c.field << ": " << c.message << "\ngot:\n"
                                                       << All(report);
  }
  // The base of the fixtures passes every check, so each fault above is the fixture's own.
  EXPECT_TRUE(CheckFixture("sound", file).ok()) << All(CheckFixture("sound", file));
}

TEST(ContentCheck, LevelFilesAreNumberedFromOneWithoutAGap) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> expected;  // file, part of the message
  };
  const Case cases[] = {
      {{"levels/Block/Level 1.json", "levels/Block/Level 2.json", "levels/Block/Level 2-1.json",
        "levels/Dungeon/Level 1.json"},
       {}},
      {{"levels/Block/Level 1.json", "levels/Block/Level 3.json", "levels/Block/Level 5.json"},
       {{"levels/Block/Level 2.json", "missing: levels/Block has levels up to 5"},
        {"levels/Block/Level 4.json", "missing: levels/Block has levels up to 5"}}},
      {{"levels/Dungeon/Level 2.json"}, {{"levels/Dungeon/Level 1.json", "missing"}}},
      {{"levels/Block/Level 1.json", "levels/Block/Level 6-2.json"},
       {{"levels/Block/Level 6-2.json", "a variant of level 6, which has no levels/Block/Level 6.json"}}},
      {{"levels/Castle/Level 1.json"}, {{"levels/Castle/Level 1.json", "\"Castle\" is not a game mode"}}},
      {{"levels/Block/Level 1.json", "levels/Block/Level 01.json", "levels/Block/Level 0.json",
        "levels/Block/level 2.json"},
       {{"levels/Block/Level 01.json", "not a level name the game asks for"},
        {"levels/Block/Level 0.json", "not a level name the game asks for"},
        {"levels/Block/level 2.json", "not a level name the game asks for"}}},
      {{"levels/Block/old/Level 1.json"}, {{"levels/Block/old/Level 1.json", "the game never loads this one"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.back());
    tktools::AssetReport report;
    tktools::CheckLevelNumbering(c.files, report);
    EXPECT_EQ(report.errors.size(), c.expected.size()) << All(report);
    for (auto& [file, part] : c.expected) EXPECT_TRUE(Has(report, file, "", part)) << file << "\n" << All(report);
  }
  // Block's merge levels have records, not files: a number with a record is no gap, in Block only.
  tktools::AssetReport report;
  tktools::CheckLevelNumbering({"levels/Block/Level 1.json", "levels/Block/Level 3.json", "levels/Dungeon/Level 1.json",
                                "levels/Dungeon/Level 3.json"},
                               report, {2});
  ASSERT_EQ(report.errors.size(), 1u) << All(report);
  EXPECT_TRUE(Has(report, "levels/Dungeon/Level 2.json", "", "missing")) << All(report);
}

// Runtime state in a level file is refused by the loader every check goes through (the checker's
// scene-file check reports it), naming the file and the field.
TEST(ContentCheck, ALevelThatSetsRuntimeStateIsRefused) {
  auto text = tk::ReadFileText(std::string(TK_FIXTURES) + "/levels-bad/map-runtime-field.json");
  ASSERT_TRUE(text);
  auto tree = tk::SceneLoader::FromText(*text, "levels/Block/Level 1.json");
  ASSERT_FALSE(tree);
  EXPECT_EQ(tree.error().file, "levels/Block/Level 1.json");
  EXPECT_EQ(tree.error().field, "root(Level).components[0](NormalLevelMap).isInit");
  EXPECT_NE(tree.error().message.find("runtime state of NormalLevelMap"), std::string::npos) << tree.error().ToString();
}
