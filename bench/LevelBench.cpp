// Level figures on the shipped pin levels, played in the real main scene headless (no drawing):
// - BM_LevelFrameHeaviest: one frame (1/60 s) of the level with the most crowd figures once set
//   up (the larger sum of numbers breaks a tie) while its crowds walk (the first pin that sets
//   someone walking is pulled; the level restarts when the walking is over). Target 0.1 ms.
// - BM_LevelSetUp: a level started through the game controller and the catalogue up to its
//   first playable frame (every crowd registered, the grid built): /load with the file parse
//   and build (a level not played before), /retry the same level again (the catalogue keeps the
//   loaded level: only the copy of the map). Target 10 ms.
// - BM_PathSearchLargestGrid: one path search on the largest grid among the levels, from the
//   hero crowd to the farthest enemy crowd, pins in place (the search fills the heroes' room) or
//   pins pulled (a walk across the level). Target 20 us.
// The levels are found at run time under assets/levels (no level numbers here); the label names
// the one measured. Figures: bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include "bench/MainSceneRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "mechanics/connect/ConnectLevelMap.h"
#include "mechanics/pins/NormalLevelMap.h"
#include "mechanics/pathfinding/AINavMeshGenerator.h"
#include "mechanics/pins/TouchPin.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/runtime/Runtime.h"

namespace {


struct LevelFile {
  std::string name;  // "Block/Level 3"
  int number = 0;
  GameMode mode = GameMode::Block;
  int figures = 0;     // live crowd figures once playable (Game::Measure)
  int amounts = 0;     // the crowds' numbers added up
  int gridPoints = 0;  // lattice points of its walking grid (size and spacing)
};

// The pin levels under assets/levels/<Mode>/Level <n>.json, by mode and number.
std::vector<LevelFile> PinLevels() {
  std::vector<LevelFile> out;
  const auto root = tk::Assets::Root() / "levels";
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const std::string stem = it->path().stem().string();
    auto mode = ParseGameMode(it->path().parent_path().filename().string());
    if (!mode || stem.rfind("Level ", 0) != 0) continue;
    char* end = nullptr;
    const long n = std::strtol(stem.c_str() + 6, &end, 10);
    if (!end || *end || n < 1) continue;
    LevelFile f{it->path().parent_path().filename().string() + "/" + stem, int(n), *mode};
    auto tree = tk::SceneLoader::Load("levels/" + f.name);
    // Pin levels only: the castle map is a NormalLevelMap too.
    auto* map = tree ? (*tree)->GetComponent<NormalLevelMap>() : nullptr;
    if (!map || std::string(map->Kind().Name()) != "pin") continue;
    if (auto* nav = (*tree)->GetComponentInChildren<AINavMeshGenerator>(true); nav && nav->pointDistributionSize > 0)
      f.gridPoints = int(nav->size.x / nav->pointDistributionSize) * int(nav->size.y / nav->pointDistributionSize);
    out.push_back(f);
  }
  std::sort(out.begin(), out.end(),
            [](const LevelFile& a, const LevelFile& b) { return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name; });
  return out;
}

// The headless game with the main scene, quiet.
struct Game : bench::MainSceneRun {
  Game() : MainSceneRun("level") {}
  // Every crowd of the live map registered and the grid built.
  bool Playable() const {
    LevelMap* map = Map();
    if (!map || !map->content || !Groups() || !AINavMeshGenerator::instance) return false;
    if (AINavMeshGenerator::instance->RowLength() == 0) return false;
    const auto crowds = map->content->GetComponentsInChildren<CharacterGroup>();
    return Groups()->groups.size() >= crowds.size();
  }
  // Starts a level and runs frames until it is playable; the frames it took, or -1.
  int Start(const LevelFile& f) {
    GameController::Instance->SetUp(f.number, f.mode, false, false);
    for (int frames = 1; frames <= 30; ++frames) {
      Tick();
      if (Playable()) return frames;
    }
    return -1;
  }
};

// The level with the most live figures once set up (the larger sum of numbers breaks a tie).
const LevelFile* Heaviest(Game& game, std::vector<LevelFile>& levels) {
  const LevelFile* best = nullptr;
  for (LevelFile& f : levels) {
    if (game.Start(f) < 0) continue;
    f.figures = int(game.Map()->content->GetComponentsInChildren<Character>().size());
    for (CharacterGroup* g : game.Map()->content->GetComponentsInChildren<CharacterGroup>()) f.amounts += g->amount;
    if (!best || f.figures > best->figures || (f.figures == best->figures && f.amounts > best->amounts)) best = &f;
  }
  return best;
}

void BM_LevelFrameHeaviest(benchmark::State& state) {
  auto levels = PinLevels();
  Game game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  const LevelFile* level = Heaviest(game, levels);
  if (!level) return state.SkipWithError("no pin level under assets/levels");
  auto restart = [&] {
    if (game.Start(*level) < 0) return false;
    return game.PullUntilWalking();
  };
  if (!restart()) return state.SkipWithError("no pin sets a crowd walking");
  int restarts = 0;
  for (auto _ : state) {
    game.Tick();
    if (!game.Walking()) {
      state.PauseTiming();
      ++restarts;
      const bool ok = restart();
      state.ResumeTiming();
      if (!ok) return state.SkipWithError("the restarted level does not walk");
    }
  }
  state.SetLabel(level->name + ", " + std::to_string(level->figures) + " figures, numbers " +
                 std::to_string(level->amounts));
  state.counters["restarts"] = restarts;
}
BENCHMARK(BM_LevelFrameHeaviest)->Unit(benchmark::kMicrosecond);

// range(0): 1 loads the level anew each time (parse and build), 0 retries the loaded one.
void BM_LevelSetUp(benchmark::State& state) {
  auto levels = PinLevels();
  const bool load = state.range(0) != 0;
  Game game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  const LevelFile* level = Heaviest(game, levels);
  if (!level) return state.SkipWithError("no pin level under assets/levels");
  if (game.Start(*level) < 0) return state.SkipWithError("the level does not become playable");
  int frames = 0;
  for (auto _ : state) {
    if (load) {
      // The catalogue forgets the level (as when another level was played), off the clock.
      state.PauseTiming();
      if (LevelMap* map = game.Map()) tk::Component::Destroy(map->gameObject());
      LevelManager::Instance->Clear();
      game.Tick();
      state.ResumeTiming();
    }
    frames = game.Start(*level);
    if (frames < 0) return state.SkipWithError("the level does not become playable");
  }
  state.SetLabel(level->name + (load ? ", parse and build" : ", retry (loaded level)"));
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LevelSetUp)->Arg(1)->Arg(0)->ArgName("load")->Unit(benchmark::kMillisecond);

// range(0): 1 with the pins pulled out of the way, 0 with the pins in place.
void BM_PathSearchLargestGrid(benchmark::State& state) {
  const auto levels = PinLevels();
  const LevelFile* level = nullptr;
  for (const LevelFile& f : levels)
    if (!level || f.gridPoints > level->gridPoints) level = &f;
  if (!level) return state.SkipWithError("no pin level under assets/levels");
  Game game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  if (game.Start(*level) < 0) return state.SkipWithError("the level does not become playable");
  AINavMeshGenerator* nav = AINavMeshGenerator::instance;
  if (state.range(0)) {
    for (TouchPin* pin : game.Map()->content->GetComponentsInChildren<TouchPin>())
      if (pin->box) pin->box->gameObject()->SetActive(false);
    game.rt->scene().Tick(0);  // the physics world drops the switched-off bodies
  }
  nav->GenerateNewGrid();
  CharacterGroup* hero = nullptr;
  CharacterGroup* far = nullptr;
  for (auto& g : game.Groups()->groups)
    if (g && g->IsHeroGroup()) hero = g.get();
  if (!hero) return state.SkipWithError("no hero crowd");
  for (auto& g : game.Groups()->groups)
    if (g && !g->isAlly &&
        (!far || tk::Vec2::Distance(g->LeaderPosition(), hero->LeaderPosition()) >
                     tk::Vec2::Distance(far->LeaderPosition(), hero->LeaderPosition())))
      far = g.get();
  if (!far) return state.SkipWithError("no enemy crowd");
  const tk::Vec2 from = hero->LeaderPosition(), to = far->LeaderPosition();
  Pathfinder& finder = *AINavMeshGenerator::pathfinder;
  size_t nodes = 0;
  for (auto _ : state) {
    const std::vector<Node*>* path = finder.GetAStar(from, to, nullptr);
    nodes = path ? path->size() : 0;
    benchmark::DoNotOptimize(path);
  }
  state.SetLabel(level->name + (state.range(0) ? ", pins pulled" : ", pins in place"));
  state.counters["grid"] = double(nav->Grid().size());
  state.counters["pathNodes"] = double(nodes);
}
BENCHMARK(BM_PathSearchLargestGrid)->Arg(0)->Arg(1)->ArgName("pulled")->Unit(benchmark::kMicrosecond);

}  // namespace
