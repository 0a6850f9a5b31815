// The layout rule across level files, on copies of the sound pin fixture
// (tests/fixtures/levels-bad/sound.json: heroes, enemies, a wall and a pin) with other numbers and
// pieces moved.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"
#include "tools/LayoutCheck.h"

namespace {

using Edit = std::function<void(nlohmann::json& map)>;

// The fixture's layout after an edit of its map's children (Dynamic, WallA, Pin1, ...).
tktools::Layout LayoutAfter(const Edit& edit) {
  auto text = tk::ReadFileText(std::string(TK_FIXTURES) + "/levels-bad/sound.json");
  EXPECT_TRUE(text);
  if (!text) return {};
  auto level = nlohmann::json::parse(*text);
  edit(level["root"]["children"][0]);
  auto tree = tk::SceneLoader::FromText(level.dump(), "levels/Fixture/Level 1.json");
  EXPECT_TRUE(tree) << tree.error().ToString();
  return tree ? tktools::LayoutOf(**tree) : tktools::Layout{};
}

nlohmann::json& Child(nlohmann::json& map, const std::string& name) {
  for (auto& c : map["children"])
    if (c.value("name", "") == name) return c;
  for (auto& c : map["children"][0]["children"])  // the crowds under Dynamic
    if (c.value("name", "") == name) return c;
  ADD_FAILURE() << "no " << name;
  return map;
}

// The other numbers every copy has: another crowd size.
void OtherNumbers(nlohmann::json& map) { Child(map, "Enemies")["components"][0]["amount"] = 9; }

std::vector<std::string> Reported(const Edit& edit, const char* copyFile = "levels/Fixture/Level 2.json") {
  tktools::AssetReport report;
  tktools::CheckLevelLayouts({{copyFile, LayoutAfter([&](nlohmann::json& map) { OtherNumbers(map), edit(map); })},
                               {"levels/Fixture/Level 1.json", LayoutAfter([](nlohmann::json&) {})}},
                              report);
  std::vector<std::string> lines;
  for (auto& e : report.errors) lines.push_back(e.ToString());
  return lines;
}

}  // namespace

TEST(LayoutCheck, ALevelWithOtherNumbersAndPiecesWithinTheToleranceIsNamed) {
  const std::pair<const char*, Edit> cases[] = {
      {"nothing moved", [](nlohmann::json&) {}},
      {"the wall 0.2 to the right", [](nlohmann::json& m) { Child(m, "WallA")["position"][0] = -0.9; }},
      {"the enemies 0.2 down", [](nlohmann::json& m) { Child(m, "Enemies")["position"][1] = 2.0; }},
  };
  for (const auto& [what, edit] : cases) {
    SCOPED_TRACE(what);
    const auto lines = Reported(edit);
    ASSERT_EQ(lines.size(), 1u);
    // On the later file, naming the earlier.
    EXPECT_EQ(lines[0].rfind("levels/Fixture/Level 2.json: layout: laid out as levels/Fixture/Level 1.json", 0), 0u)
        << lines[0];
  }
}

TEST(LayoutCheck, ALevelOfItsOwnOrAVariantIsNotNamed) {
  const std::pair<const char*, Edit> cases[] = {
      {"the wall 0.5 to the right", [](nlohmann::json& m) { Child(m, "WallA")["position"][0] = -0.6; }},
      {"the pin 0.5 up", [](nlohmann::json& m) { Child(m, "Pin1")["position"][1] = -0.4; }},
      {"the wall 0.5 longer", [](nlohmann::json& m) { Child(m, "WallA")["scale"][1] = 3.8; }},
      {"the wall turned a quarter", [](nlohmann::json& m) { Child(m, "WallA")["rotation"] = 90; }},
      {"one more wall", [](nlohmann::json& m) {
         nlohmann::json wall = Child(m, "WallA");
         wall["name"] = "WallB";
         wall["position"][0] = 1.1;
         m["children"].push_back(wall);
       }},
      {"the enemies are captives", [](nlohmann::json& m) {
         Child(m, "Enemies")["prefab"] = "prefabs/groups/CaptiveGroup";
       }},
  };
  for (const auto& [what, edit] : cases) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(Reported(edit).empty());
  }
  // A variant beside its base shares its layout by design.
  EXPECT_TRUE(Reported([](nlohmann::json&) {}, "levels/Fixture/Level 1-1.json").empty());
}

TEST(LayoutCheck, PiecesPairOffEvenWhereTheNearestPartnerIsTaken) {
  // a's wall at 0.1 has b's 0.15 nearest, but only 0.35 can pair with it: 0.1 must take -0.15.
  tktools::Layout a{"NormalLevelMap", {{"wall", {0.1f, 0}, {}}, {"wall", {0.35f, 0}, {}}}};
  tktools::Layout b{"NormalLevelMap", {{"wall", {0.15f, 0}, {}}, {"wall", {-0.15f, 0}, {}}}};
  EXPECT_TRUE(tktools::LayoutsAlike(a, b));
  EXPECT_TRUE(tktools::LayoutsAlike(b, a));
}
