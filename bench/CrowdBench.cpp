// Crowds at scale: one simulated frame (1/60 s: physics steps, contacts, every figure's update,
// the crowds and the registry; no drawing) of the real main scene on a level holding range(0)
// figures in crowds of at most 25 (the fixture: Block/Level 1, its hero crowd grown in its room
// and copies of its enemy crowd on a lattice above the pin, each grown from its own template,
// packed round its leader), averaged over one whole walk from the pull of the pin to the frame
// the crowds stop. Target: 1,000 figures at most 5 ms a frame.
// Figures: bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include <chrono>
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

// One iteration is one whole walk: the level is grown and its pin pulled off the clock, then
// every frame from the first frame of the walk to the frame the crowds stop (meeting, fighting
// and thinning out; the packed start included) is timed. The reported time is that walk's mean
// cost of one simulated frame (so the figure does not depend on how many frames a run happens
// to cover); `frames` is the walk's length, `first60_ms` the mean frame of the walk's first
// second alone (the packed start, the dearest part).
void BM_CrowdFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kMaxFrames = 60 * 60;  // a walk that never ends is an error, not a figure
  const int figures = int(state.range(0));
  CrowdGame game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  constexpr int kFirst = 60;
  int counted = 0, frames = 0;
  double first = 0;  // seconds of the first kFirst frames, summed over the walks
  for (auto _ : state) {
    if (!game.Start(figures) || !game.PullUntilWalking()) return state.SkipWithError("the grown level does not walk");
    counted = game.Figures();
    int walk = 0;
    const auto t0 = Clock::now();
    while (game.Walking() && walk < kMaxFrames) {
      game.Tick();
      if (++walk == kFirst) first += std::chrono::duration<double>(Clock::now() - t0).count() / kFirst;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (walk >= kMaxFrames) return state.SkipWithError("the walk does not end");
    state.SetIterationTime(seconds / walk);
    frames = walk;
  }
  state.SetLabel("Block/Level " + std::to_string(kLevel) + ", " + std::to_string(counted) + " figures");
  state.counters["frames"] = frames;
  if (frames >= kFirst) state.counters["first60_ms"] = 1000 * first / double(state.iterations());
}
BENCHMARK(BM_CrowdFrame)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
