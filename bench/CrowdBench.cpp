// Crowds at scale: one simulated frame (1/60 s: physics steps, contacts, every figure's update,
// the crowds and the registry; no drawing) of the real main scene on a pin level whose crowds
// are grown to range(0) figures in all (the fixture: Block/Level 1, its crowds given extra
// figures from their own templates, packed round their leaders as a big crowd stands), while
// the hero crowd walks after the first pin is pulled (the level restarts when the walk is over,
// off the clock). Target: 1,000 figures at most 5 ms a frame. Figures: bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/MainSceneRun.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "mechanics/pins/TouchPin.h"

namespace {

constexpr int kLevel = 1;

struct CrowdGame : bench::MainSceneRun {
  CrowdGame() : MainSceneRun("crowd") {}

  int Figures() const {
    LevelMap* map = Map();
    return map && map->content ? int(map->content->GetComponentsInChildren<Character>().size()) : 0;
  }
  bool Walking() const { return Groups() && Groups()->isMoving(); }

  // Starts the level, grows its crowds to `figures` in all, runs it until playable.
  bool Start(int figures) {
    GameController::Instance->SetUp(kLevel, GameMode::Block, false, false);
    for (int i = 0; i < 30 && !(Groups() && !Groups()->groups.empty()); ++i) Tick();
    LevelMap* map = Map();
    if (!map || !map->content) return false;
    auto crowds = map->content->GetComponentsInChildren<CharacterGroup>();
    std::erase_if(crowds, [](CharacterGroup* g) { return !g->characterTemplate || g->characters.empty(); });
    if (crowds.empty()) return false;
    // Round robin, on a sunflower spiral round each leader (0.12 units apart, as packed crowds
    // stand).
    std::vector<int> added(crowds.size(), 0);
    for (int have = Figures(), k = 0; have < figures; ++have, ++k) {
      const size_t c = size_t(k) % crowds.size();
      CharacterGroup* g = crowds[c];
      const int i = ++added[c];
      const float r = 0.12f * std::sqrt(float(i)), a = float(i) * 2.39996f;
      g->AddHero(g->LeaderPosition() + tk::Vec2{r * std::cos(a), r * std::sin(a)});
    }
    for (int i = 0; i < 10; ++i) Tick();
    return Figures() >= figures;
  }
  bool PullUntilWalking() {
    LevelMap* map = Map();
    if (!map || !map->content) return false;
    for (TouchPin* pin : map->content->GetComponentsInChildren<TouchPin>()) {
      if (pin->IsPassed()) continue;
      const tk::Vec2 at = pin->GetPos();
      pin->TouchDown(at);
      pin->TouchUp(at);
      for (int i = 0; i < 240 && !Walking(); ++i) Tick();
      if (Walking()) return true;
    }
    return false;
  }
};

void BM_CrowdFrame(benchmark::State& state) {
  const int figures = int(state.range(0));
  CrowdGame game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  auto restart = [&] { return game.Start(figures) && game.PullUntilWalking(); };
  if (!restart()) return state.SkipWithError("the grown level does not walk");
  int restarts = 0, counted = game.Figures();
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
  state.SetLabel("Block/Level " + std::to_string(kLevel) + ", " + std::to_string(counted) + " figures");
  state.counters["restarts"] = restarts;
}
BENCHMARK(BM_CrowdFrame)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
