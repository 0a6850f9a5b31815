// Castle level figures on the shipped castle levels, played in the real main scene headless (no
// drawing):
// - BM_CastleLevelFrameHeaviest: one frame (1/60 s) of the castle level with the most floors
//   while the heroes strike (a floor is tapped whenever input opens; the level restarts when it
//   ends). Target 0.1 ms, like the pin levels.
// - BM_CastleLevelSetUp: that level started through the game controller and the catalogue up to
//   the first frame a floor tap is taken (castles stacked, crowds on their floors): /load with
//   the file parse and build, /load:0 a retry. Target 10 ms.
// The levels are found at run time under assets/levels; the label names the one measured.
#include <benchmark/benchmark.h>

#include "bench/MainSceneRun.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/GroupManager.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "mechanics/castles/Castle.h"
#include "mechanics/castles/CastleLevelMap.h"
#include "mechanics/castles/CastleManager.h"
#include "mechanics/castles/Floor.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/runtime/Runtime.h"

namespace {

struct CastleLevel {
  std::string name;
  int number = 0;
  GameMode mode = GameMode::Block;
  int floors = 0;
};

// The castle level with the most floors under assets/levels.
CastleLevel Heaviest() {
  CastleLevel best;
  const auto root = tk::Assets::Root() / "levels";
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const std::string stem = it->path().stem().string();
    auto mode = ParseGameMode(it->path().parent_path().filename().string());
    if (!mode || stem.rfind("Level ", 0) != 0) continue;
    const std::string name = it->path().parent_path().filename().string() + "/" + stem;
    auto tree = tk::SceneLoader::Load("levels/" + name);
    if (!tree || !(*tree)->GetComponent<CastleLevelMap>()) continue;
    const int floors = int((*tree)->GetComponentsInChildren<Floor>(true).size());
    if (floors > best.floors) best = {name, std::atoi(stem.c_str() + 6), *mode, floors};
  }
  return best;
}

struct Game : bench::MainSceneRun {
  Game() : MainSceneRun("castle") {}
  bool CanTap() const { return CastleManager::Instance && CastleManager::Instance->CanTap(); }
  // Starts the level and runs frames until a floor tap is taken; the frames it took, or -1.
  int Start(const CastleLevel& l) {
    GameController::Instance->SetUp(l.number, l.mode, false, false);
    for (int frames = 1; frames <= 30; ++frames) {
      Tick();
      if (CanTap() && Ready()) return frames;
    }
    return -1;
  }
  // Every castle stacked and the crowds on their floors.
  bool Ready() const {
    CastleManager* m = CastleManager::Instance;
    if (!m || m->castles.size() < 2) return false;
    for (auto& c : m->castles)
      if (!c || c->floors.empty()) return false;
    const Castle* next = m->castles[1].get();
    return next->floors[0] && next->floors[0]->group;
  }
  // Taps the lowest floor of the castle being taken.
  bool Strike() {
    CastleManager* m = CastleManager::Instance;
    if (!m || size_t(m->index + 1) >= m->castles.size()) return false;
    Castle* next = m->castles[size_t(m->index + 1)].get();
    if (!next || next->floors.empty() || !next->floors[0]) return false;
    next->floors[0]->Tap();
    return Groups() && !Groups()->canDrag;
  }
  bool Ended() const { return GameController::Instance->isLevelDone; }
};

void BM_CastleLevelFrameHeaviest(benchmark::State& state) {
  const CastleLevel level = Heaviest();
  if (level.floors == 0) return state.SkipWithError("no castle level under assets/levels");
  Game game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  if (game.Start(level) < 0 || !game.Strike()) return state.SkipWithError("the castle level takes no strike");
  int restarts = 0;
  for (auto _ : state) {
    game.Tick();
    if (game.CanTap() || game.Ended()) {
      state.PauseTiming();
      bool ok = false;
      if (!game.Ended()) ok = game.Strike();
      if (!ok) {
        ++restarts;
        ok = game.Start(level) >= 0 && game.Strike();
      }
      state.ResumeTiming();
      if (!ok) return state.SkipWithError("the restarted castle level takes no strike");
    }
  }
  state.SetLabel(level.name + ", " + std::to_string(level.floors) + " floors");
  state.counters["restarts"] = restarts;
}
BENCHMARK(BM_CastleLevelFrameHeaviest)->Unit(benchmark::kMicrosecond);

void BM_CastleLevelSetUp(benchmark::State& state) {
  const CastleLevel level = Heaviest();
  if (level.floors == 0) return state.SkipWithError("no castle level under assets/levels");
  const bool load = state.range(0) != 0;
  Game game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  if (game.Start(level) < 0) return state.SkipWithError("the castle level never takes a tap");
  int frames = 0;
  for (auto _ : state) {
    if (load) {
      state.PauseTiming();
      if (LevelMap* map = LevelManager::Instance->selectedLevelMap.get()) tk::Component::Destroy(map->gameObject());
      LevelManager::Instance->Clear();
      game.Tick();
      state.ResumeTiming();
    }
    frames = game.Start(level);
    if (frames < 0) return state.SkipWithError("the castle level never takes a tap");
  }
  state.SetLabel(level.name + (load ? ", parse and build" : ", retry (loaded level)"));
  state.counters["frames"] = frames;
}
BENCHMARK(BM_CastleLevelSetUp)->Arg(1)->Arg(0)->ArgName("load")->Unit(benchmark::kMillisecond);
}  // namespace
