// Crowds at scale: one simulated frame (1/60 s: physics steps, contacts, every figure's update,
// the crowds and the registry; no drawing) of the real main scene on a level holding range(0)
// figures in crowds of at most 25 (the fixture: Block/Level 1, its hero crowd grown in its room
// and copies of its enemy crowd on a lattice above the pin, each grown from its own template,
// packed round its leader), while the crowds walk after the pin is pulled (the level restarts
// when the walk is over, off the clock). Target: 1,000 figures at most 5 ms a frame.
// Figures: bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/MainSceneRun.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "mechanics/pins/TouchPin.h"
#include "platform/core/Instantiate.h"

namespace {

constexpr int kLevel = 1;
constexpr int kPerCrowd = 25;

struct CrowdGame : bench::MainSceneRun {
  CrowdGame() : MainSceneRun("crowd") {}

  int Figures() const {
    LevelMap* map = Map();
    return map && map->content ? int(map->content->GetComponentsInChildren<Character>().size()) : 0;
  }

  // Starts the level and fills it with `figures` figures in crowds of at most kPerCrowd: the
  // hero crowd grown in its room, and copies of the enemy crowd on a lattice over the open
  // ground above the pin, each grown from its own template.
  bool Start(int figures) {
    GameController::Instance->SetUp(kLevel, GameMode::Block, false, false);
    for (int i = 0; i < 30 && !(Groups() && Groups()->groups.size() >= 2); ++i) Tick();
    LevelMap* map = Map();
    if (!map || !map->content) return false;
    tk::GameObject* heroes = map->dynamicContent ? map->dynamicContent->Find("Heroes") : nullptr;
    tk::GameObject* enemies = map->dynamicContent ? map->dynamicContent->Find("Enemies") : nullptr;
    if (!heroes || !enemies) return false;
    std::vector<CharacterGroup*> crowds{heroes->GetComponent<CharacterGroup>()};
    const int wanted = (figures + kPerCrowd - 1) / kPerCrowd;
    for (int k = 0; int(crowds.size()) < wanted; ++k) {
      tk::GameObject* copy = k == 0 ? enemies : tk::Instantiate(*enemies, enemies->parent());
      const int col = k % 5, row = k / 5;
      copy->transform().SetPosition({-1.8f + 0.9f * float(col), 4.6f - 0.6f * float(row)});
      crowds.push_back(copy->GetComponent<CharacterGroup>());
    }
    for (int i = 0; i < 3; ++i) Tick();  // the copies wake, their figures with them
    for (int have = Figures(), k = 0; have < figures && k < 4 * figures + 100; ++k) {
      CharacterGroup* g = crowds[size_t(k) % crowds.size()];
      if (!g || !g->characterTemplate || g->total() >= kPerCrowd) continue;
      // A sunflower spiral round the leader, 0.12 units a step, as a packed crowd stands.
      const int i = g->total();
      const float r = 0.12f * std::sqrt(float(i)), a = float(i) * 2.39996f;
      if (g->AddHero(g->LeaderPosition() + tk::Vec2{r * std::cos(a), r * std::sin(a)})) ++have;
    }
    for (int i = 0; i < 10; ++i) Tick();
    return Figures() >= figures;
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
