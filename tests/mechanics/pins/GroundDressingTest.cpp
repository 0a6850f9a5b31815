// The ground themes of pin levels: one per block of five levels, or the one a level names; a
// play's field, walls and scattered details in the real main scene, the same again on a retry.
// (That the scattered details touch no crowd, badge or pin on any shipped level is the level
// checker's rule, run over the shipped files by the asset check.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/pins/GroundDressing.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
namespace fs = std::filesystem;

tk::GameObject* LiveMap() {
  LevelMap* map = GameController::Instance ? GameController::Instance->SelectedMap() : nullptr;
  return map && map->Context() ? map->Context()->gameObject() : nullptr;
}

std::vector<tk::Vec2> DetailPlaces(tk::GameObject& map) {
  std::vector<tk::Vec2> out;
  if (tk::GameObject* details = map.Find("Details"))
    for (auto& d : details->children()) out.push_back(d->transform().position());
  return out;
}

// The game's assets as links, with Block level 3 naming the ground theme `theme`.
struct ThemedLevel {
  fs::path dir;
  explicit ThemedLevel(const std::string& theme) {
    const fs::path real = tk::Assets::Root();
    const std::string level = "levels/Block/Level 3.json";
    dir = tktest::FreshFolder("ground-" + theme);
    for (const auto& e : fs::recursive_directory_iterator(real)) {
      const fs::path to = dir / fs::relative(e.path(), real);
      if (e.is_directory())
        fs::create_directories(to);
      else if (fs::relative(e.path(), real).string() != level)
        fs::create_symlink(e.path(), to);
    }
    std::ifstream in(real / level);
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string kind = "\"type\": \"NormalLevelMap\"";
    json.replace(json.find(kind), kind.size(), kind + ", \"groundTheme\": \"" + theme + "\"");
    std::ofstream(dir / level) << json;
  }
  ~ThemedLevel() { fs::remove_all(dir); }
};

std::string Play(int level) {
  const std::string n = std::to_string(level);
  return "pref-set-int TotalUnlockedLevel_Block " + n + "\ncall @Controller PlayChallenge " + n + " Block\nwait 2\n";
}
}  // namespace

TEST(GroundDressing, EachBlockOfFiveLevelsHasItsTheme) {
  struct Case { int level; const char* theme; };
  const Case cases[] = {{0, "meadow"}, {1, "meadow"}, {5, "meadow"}, {6, "desert"}, {11, "snow"},
                        {16, "cave"},  {21, "lava"},  {25, "lava"},  {26, "meadow"}, {100, "lava"}};
  for (const Case& c : cases) EXPECT_STREQ(GroundDressing::Name(GroundDressing::ThemeOf(c.level)), c.theme) << c.level;
  EXPECT_EQ(GroundDressing::ThemeNamed("snow"), 2);
  EXPECT_EQ(GroundDressing::ThemeNamed("Snow"), -1);
}

TEST(GroundDressing, APinLevelIsDressedInItsThemeAndARetryLooksTheSame) {
  tktest::MainSceneGame game("ground");
  ASSERT_TRUE(game.error.empty()) << game.error;
  // Block level 8 lies in the second block: desert sand, walls of sandstone.
  ASSERT_EQ(game.Run(Play(8), "play"), 0) << game.Log();
  tk::GameObject* map = LiveMap();
  ASSERT_TRUE(map);
  auto* ground = map->Find("Ground") ? map->Find("Ground")->GetComponent<tk::ShapeRenderer>() : nullptr;
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->fillColor, *tk::Color::FromHex("#E9C46A"));
  int walls = 0;
  for (auto& child : map->children())
    if (child->layer == 10 && child->GetComponent<tk::ShapeRenderer>()) {
      ++walls;
      EXPECT_TRUE(child->Find("Dressing")) << child->name << ": no rock and top edge";
    }
  EXPECT_GT(walls, 0);
  const std::vector<tk::Vec2> details = DetailPlaces(*map);
  EXPECT_GE(details.size(), 3u) << "a few details on the field";
  // A retry makes a fresh copy: dressed again, the details where they were.
  ASSERT_EQ(game.Run("call @GameController Retry\nwait 0.5\n", "retry"), 0) << game.Log();
  tk::GameObject* again = LiveMap();
  ASSERT_TRUE(again && again != map);
  const std::vector<tk::Vec2> placed = DetailPlaces(*again);
  ASSERT_EQ(placed.size(), details.size());
  for (size_t i = 0; i < placed.size(); ++i) EXPECT_LT((placed[i] - details[i]).Length(), 1e-4f);
}

TEST(GroundDressing, ALevelMayNameItsTheme) {
  ThemedLevel assets("lava");
  tktest::MainSceneGame game("ground-named", assets.dir.string());
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Run(Play(3), "play"), 0) << game.Log();
  tk::GameObject* map = LiveMap();
  ASSERT_TRUE(map && map->Find("Ground"));
  EXPECT_EQ(map->Find("Ground")->GetComponent<tk::ShapeRenderer>()->fillColor, *tk::Color::FromHex("#5A4A5E"))
      << "lava rock, not the first block's meadow";
}
