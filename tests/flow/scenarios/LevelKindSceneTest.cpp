// The kinds of level and their level context in the real main scene: the hint button shows by
// each kind's answer, an archers' volley flies arrow objects from the level's pool, and a retry in
// the middle of a move leaves the new play alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "battle/Arrow.h"
#include "battle/ArrowPool.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/Spawner.h"
#include "flow/GameController.h"
#include "mechanics/levels/LevelMap.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "tests/flow/scenarios/MainSceneGame.h"
#include "ui/GameUI.h"

namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the game's assets made of links, with the files of `replaced` (paths inside the
// assets folder) written anew.
struct AssetOverlay {
  fs::path dir;
  AssetOverlay(const std::string& tag, const std::map<std::string, std::string>& replaced) {
    const fs::path real = tk::Assets::Root();
    dir = tktest::FreshFolder(tag);
    for (const auto& e : fs::recursive_directory_iterator(real)) {
      const fs::path to = dir / fs::relative(e.path(), real);
      if (e.is_directory())
        fs::create_directories(to);
      else if (!replaced.count(fs::relative(e.path(), real).string()))
        fs::create_symlink(e.path(), to);
    }
    for (auto& [path, text] : replaced) {
      fs::create_directories((dir / path).parent_path());
      std::ofstream(dir / path) << text;
    }
  }
  ~AssetOverlay() { fs::remove_all(dir); }
};

std::string Play(int level, const std::string& mode) {
  const std::string n = std::to_string(level);
  return "pref-set-int TotalUnlockedLevel_Block 13\npref-set-int TotalUnlockedLevel_" + mode + " " + n +
         "\ncall @Controller PlayChallenge " + n + " " + mode + "\nwait 2\n";
}

LevelMap* Selected() { return GameController::Instance ? GameController::Instance->SelectedMap() : nullptr; }

// Block level 1 as another kind: the same map under another map component.
std::string BlockLevelOneAs(const std::string& mapType) {
  std::string text = ReadFile(tk::Assets::Root() / "levels/Block/Level 1.json");
  const std::string from = "\"NormalLevelMap\"";
  text.replace(text.find(from), from.size(), "\"" + mapType + "\"");
  return text;
}
}  // namespace

TEST(LevelKinds, TheHintButtonShowsByTheKindOfLevel) {
  // Rope levels do not ship yet: Block level 2 stands in for them. The merge levels (Block 51 on)
  // lie beyond the Block levels shipped so far: the level controller starts one directly.
  AssetOverlay assets("level-kinds", {{"levels/Block/Level 2.json", BlockLevelOneAs("ConnectLevelMap")}});
  struct Case { const char* kind; int level; const char* mode; bool shown; };
  const Case cases[] = {
      {"pin", 3, "Block", false},  {"route", 1, "Dungeon", true}, {"castle", 16, "Block", false},
      {"rope", 2, "Block", true},  {"merge", 51, "Block", true},
  };
  tktest::MainSceneGame game("level-kinds", assets.dir.string());
  ASSERT_TRUE(game.error.empty()) << game.error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string start = std::string(c.kind) == "merge"
                                  ? "call @GameController SetUp " + std::to_string(c.level) + " Block false false\nwait 2\n"
                                  : Play(c.level, c.mode);
    ASSERT_EQ(game.Run(start, c.kind), 0) << game.Log();
    ASSERT_TRUE(Selected());
    EXPECT_STREQ(Selected()->Kind().Name(), c.kind);
    ASSERT_TRUE(GameUI::Instance && GameUI::Instance->hintObj);
    EXPECT_EQ(GameUI::Instance->hintObj->activeSelf(), c.shown);
    ASSERT_EQ(game.Run("call @GameController Close\nwait 1.2\n", "home"), 0) << game.Log();
  }
}

TEST(LevelKinds, AVolleyFliesAnArrowFromTheSpawnerWhichLandsAndGoesBack) {
  AssetOverlay assets("volley", {{"levels/Dungeon/Level 1.json", ReadFile(fs::path(TK_FIXTURES) / "flow/volley/Level 1.json")}});
  tktest::MainSceneGame game("volley", assets.dir.string());
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_TRUE(Spawner::Instance && Spawner::Instance->HasArrows()) << "the main scene's spawner holds the arrow";
  std::vector<std::string> errors;
  auto sink = tk::Log::SetSink([&](tk::LogLevel level, std::string_view, std::string_view text) {
    if (level == tk::LogLevel::Error) errors.emplace_back(text);
  });
  // The arrow on Start towards the archers on the left.
  const int sent = game.Run(Play(1, "Dungeon") + "until get @PlatformManager canMove == true 10\ntap -0.687 -1.24\n", "send");
  auto pooled = [] { return Spawner::Instance->stack.empty() ? std::vector<tk::Ref<tk::GameObject>>{} : Spawner::Instance->stack[0]; };
  Arrow* flying = nullptr;
  for (int i = 0; i < 300 && !flying; ++i) {
    game.rt->AdvanceFrame();
    for (auto& a : pooled())
      if (a && a->activeInHierarchy() && a->GetComponent<Arrow>()->isFlying) flying = a->GetComponent<Arrow>();
  }
  ASSERT_EQ(sent, 0) << game.Log();
  ASSERT_TRUE(flying) << "no arrow of the spawner's pool flew during the volley";
  EXPECT_FALSE(Selected()->GetComponent<ArrowPool>()) << "the map keeps no pool of its own in the main scene";
  // In flight it moves towards where a figure fell, then lands there and stays a moment.
  const tk::Vec2 before = flying->transform().position();
  for (int i = 0; i < 60 && flying->isFlying; ++i) game.rt->AdvanceFrame();
  tk::Log::SetSink(sink);
  EXPECT_FALSE(flying->isFlying) << "it lands";
  EXPECT_TRUE(flying->gameObject()->activeSelf()) << "stuck in the ground for a moment";
  EXPECT_GT((flying->transform().position() - before).Length(), 0.05f);
  EXPECT_LT((flying->transform().position() - flying->target).Length(), 1e-3f);
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Then it goes back to the pool; the next volley takes it again.
  ASSERT_EQ(game.Run("wait 2\n", "after"), 0) << game.Log();
  EXPECT_FALSE(flying->gameObject()->activeSelf());
  EXPECT_EQ(Spawner::Instance->TakeArrow(), flying->gameObject());
}

TEST(LevelKinds, RouteAndCastleMapsTakeBackEverySpawnedObjectWhenTheySetUp) {
  struct Case { const char* kind; int level; const char* mode; bool cleared; };
  const Case cases[] = {{"route", 1, "Dungeon", true}, {"castle", 16, "Block", true}, {"pin", 3, "Block", false}};
  tktest::MainSceneGame game("spawner-clear");
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_TRUE(Spawner::Instance);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // An arrow left in play, stuck for good, as the level is chosen.
    tk::GameObject* arrow = Spawner::Instance->Get(Spawner::kArrow);
    ASSERT_TRUE(arrow);
    arrow->GetComponent<Arrow>()->stuckTime = 1000;
    arrow->SetActive(true);
    ASSERT_EQ(game.Run(Play(c.level, c.mode), c.kind), 0) << game.Log();
    ASSERT_TRUE(Selected());
    EXPECT_STREQ(Selected()->Kind().Name(), c.kind);
    EXPECT_EQ(arrow->activeSelf(), !c.cleared);
    arrow->SetActive(false);
    ASSERT_EQ(game.Run("call @GameController Close\nwait 1.2\n", "home"), 0) << game.Log();
  }
}

TEST(LevelKinds, ARetryDuringAMoveLeavesTheNewPlayAlone) {
  tktest::MainSceneGame game("retry-mid-move");
  ASSERT_TRUE(game.error.empty()) << game.error;
  // Block level 12: the upper pin first sends 5 heroes against 7 archers, a move that loses.
  ASSERT_EQ(game.Run(Play(12, "Block") + "tap 0.55 0.35\nwait 0.6\n", "move"), 0) << game.Log();
  LevelMap* map = Selected();
  ASSERT_TRUE(map && map->Context());
  LevelContext* oldPlay = map->Context();
  GroupManager* oldGroups = oldPlay->FindGroups();
  ASSERT_TRUE(oldGroups && oldGroups->isMoving()) << "the move is under way";

  ASSERT_EQ(game.Run("call @GameController Retry\nframes 1\n", "retry"), 0) << game.Log();
  ASSERT_NE(map->Context(), nullptr);
  GroupManager* groups = map->Context()->FindGroups();
  ASSERT_TRUE(groups);
  EXPECT_NE(groups, oldGroups);
  // The old move would have lost by now; the new play knows nothing of it.
  ASSERT_EQ(game.Run("wait 6\nexpect get @GameController isLevelDone == false\n"
                     "expect get @GameController canDrawPin == true\n",
                     "after"),
            0)
      << game.Log();
  EXPECT_FALSE(map->isFinished);
  EXPECT_FALSE(groups->isMoving());
  EXPECT_TRUE(groups->canDrag);
  ASSERT_TRUE(groups->heroGroup);
  EXPECT_EQ(groups->heroGroup->amount, 5);
}
