// Route level figures on the shipped Dungeon levels, played in the real main scene headless (no
// drawing):
// - BM_RouteFrameHeaviest: one frame (1/60 s) of the Dungeon level with the most figures and
//   pieces (traps, hazards, levers, teleporters, weapons, portals; then figures) while its heroes walk to their
//   first destination (the level restarts when the move is over). Target 0.1 ms.
// - BM_RouteSetUp: the same level started through the game controller and the catalogue up to its
//   first playable frame (every crowd registered, the platforms offering their links), parsed and
//   built anew each time. Target 10 ms.
// The levels are found at run time under assets/levels/Dungeon; the label names the one measured.
// Figures: bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include "bench/MainSceneRun.h"

#include <filesystem>
#include <memory>
#include <string>

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "mechanics/hazards/PlatformOccupant.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/runtime/Runtime.h"

namespace {


struct RouteGame : bench::MainSceneRun {
  RouteGame() : MainSceneRun("route") {}
  // Every crowd registered and the heroes' platform offering a way on.
  Platform* HeroPlatform() const {
    if (!Routes()) return nullptr;
    for (auto& p : Routes()->platforms)
      if (p && p->GetGroup() && p->GetGroup()->IsHeroGroup()) return p.get();
    return nullptr;
  }
  bool Playable() const {
    LevelMap* map = Map();
    if (!map || !map->content || !Groups() || !Routes()) return false;
    const auto crowds = map->content->GetComponentsInChildren<CharacterGroup>();
    return Groups()->groups.size() >= crowds.size() && HeroPlatform() && Routes()->canMove;
  }
  int Start(int level) {
    GameController::Instance->SetUp(level, GameMode::Dungeon, false, false);
    for (int frames = 1; frames <= 60; ++frames) {
      Tick();
      if (Playable()) return frames;
    }
    return -1;
  }
  bool Walking() const { return Groups() && Groups()->heroGroup && Groups()->heroGroup->isMoving; }
  // Sends the heroes along their platform's first open link.
  bool Send() {
    Platform* from = HeroPlatform();
    if (!from) return false;
    for (size_t i = 0; i < from->linkedPlatform.size(); ++i)
      if (from->linkedPlatform[i] && !(i < from->isBlocked.size() && from->isBlocked[i])) {
        Groups()->MoveToPlatform(from, from->linkedPlatform[i].get());
        for (int f = 0; f < 10 && !Walking(); ++f) Tick();
        return Walking();
      }
    return false;
  }
  // Pieces of the live map first (traps, levers, teleporters, weapons, portals), then figures.
  int Weight() const {
    LevelMap* map = Map();
    if (!map || !map->content) return 0;
    int pieces = 0;
    if (tk::GameObject* p = map->content->FindDeep("Pieces")) pieces = int(p->childCount());
    return pieces * 100 + int(map->content->GetComponentsInChildren<Character>().size());
  }
};

int ShippedDungeon() {
  int n = 0;
  while (tk::Assets::Find("levels/Dungeon/Level " + std::to_string(n + 1) + ".json")) ++n;
  return n;
}

int Heaviest(RouteGame& game, int& weight) {
  int best = 0;
  weight = -1;
  for (int level = 1; level <= ShippedDungeon(); ++level) {
    if (game.Start(level) < 0) continue;
    const int w = game.Weight();
    if (w > weight) weight = w, best = level;
  }
  return best;
}

void BM_RouteFrameHeaviest(benchmark::State& state) {
  RouteGame game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  int weight = 0;
  const int level = Heaviest(game, weight);
  if (!level) return state.SkipWithError("no Dungeon level becomes playable");
  auto restart = [&] { return game.Start(level) >= 0 && game.Send(); };
  if (!restart()) return state.SkipWithError("the heroes do not set off");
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
  state.SetLabel("Dungeon/Level " + std::to_string(level) + ", " + std::to_string(weight / 100) + " pieces, " +
                 std::to_string(weight % 100) + " figures");
  state.counters["restarts"] = restarts;
}
BENCHMARK(BM_RouteFrameHeaviest)->Unit(benchmark::kMicrosecond);

void BM_RouteSetUp(benchmark::State& state) {
  RouteGame game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  int weight = 0;
  const int level = Heaviest(game, weight);
  if (!level) return state.SkipWithError("no Dungeon level becomes playable");
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (LevelMap* map = game.Map()) tk::Component::Destroy(map->gameObject());
    LevelManager::Instance->Clear();
    game.Tick();
    state.ResumeTiming();
    frames = game.Start(level);
    if (frames < 0) return state.SkipWithError("the level does not become playable");
  }
  state.SetLabel("Dungeon/Level " + std::to_string(level) + ", parse and build");
  state.counters["frames"] = frames;
}
BENCHMARK(BM_RouteSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
