// Physics figures: one fixed step of a crowded world, and the queries the game runs per frame.
// Last figures (Release, this machine): step with 100 heroes 0.074 ms, with 400 heroes 0.46 ms;
// one overlap circle plus one RaycastAll in the 400-hero world 0.014 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace {

// A crowd of dynamic heroes pressing against walls, kinematic walkers and trigger zones.
struct Crowd {
  tk::PhysicsWorld world;
  std::vector<tk::BodyId> walkers;
  explicit Crowd(int heroes) {
    tk::BodyId walls = world.CreateBody({});
    (void)world.AddEdge(walls, {.points = {{-3, -5}, {-3, 5}, {3, 5}, {3, -5}, {-3, -5}}});
    for (int i = 0; i < heroes; ++i) {
      tk::BodyId b = world.CreateBody({.kind = tk::BodyKind::Dynamic,
                                       .position = {-2.5f + float(i % 20) * 0.25f, -4.5f + float(i / 20) * 0.25f},
                                       .linearVelocity = {float(i % 3) - 1, 1}});
      world.AddCircle(b, {.radius = 0.1f});
    }
    for (int i = 0; i < 20; ++i) {
      tk::BodyId b = world.CreateBody({.kind = tk::BodyKind::Kinematic, .position = {float(i % 5) - 2, float(i / 5) - 2}});
      world.AddCircle(b, {.radius = 0.2f, .isTrigger = true});
      walkers.push_back(b);
    }
    for (int i = 0; i < 10; ++i) {
      tk::BodyId b = world.CreateBody({.position = {float(i % 5) - 2, float(i / 5) * 4 - 2}});
      world.AddBox(b, {.size = {0.8f, 0.8f}, .isTrigger = true});
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Crowd crowd(int(state.range(0)));
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (size_t i = 0; i < crowd.walkers.size(); ++i) {
      tk::Vec2 p = crowd.world.GetPosition(crowd.walkers[i]);
      crowd.world.MovePosition(crowd.walkers[i], p + tk::Vec2{std::sin(t + float(i)) * 0.05f, 0});
    }
    crowd.world.Step(0.02f);
    benchmark::DoNotOptimize(crowd.world.TakeContactEvents());
  }
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(400);

void BM_PhysicsQueries(benchmark::State& state) {
  Crowd crowd(400);
  for (int i = 0; i < 50; ++i) crowd.world.Step(0.02f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(crowd.world.OverlapCircle({0, 0}, 1.0f, tk::PhysicsLayers::kAll, true));
    benchmark::DoNotOptimize(crowd.world.RaycastAll({-3, 0}, {1, 0}, 6));
  }
}
BENCHMARK(BM_PhysicsQueries);

}  // namespace

// The bench target links benchmark::benchmark without its main; this file provides it until
// the build links benchmark::benchmark_main.

// Figures as levels make them: bodies with a solid circle (heroes and enemies), a trigger on
// every tenth (pick-ups, traps), walls; range(0) figures, a fifth of them walking in a step with
// MovePosition (every fifth; the rest stand, as in a fight); range(1) 1: standing figures are dynamic without
// gravity, as a figure at rest is in play (so that others push it), 0: all kinematic.
void BM_FiguresStep(benchmark::State& state) {
  const bool dynamicAtRest = state.range(1) != 0;
  tk::PhysicsWorld world;
  const int n = int(state.range(0));
  tk::BodyId walls = world.CreateBody({});
  (void)world.AddEdge(walls, {.points = {{-5, -8}, {-5, 8}, {5, 8}, {5, -8}, {-5, -8}}});
  std::vector<tk::BodyId> figures;
  const int perRow = 40;
  for (int i = 0; i < n; ++i) {
    const bool walker = i % 5 == 0;
    tk::BodyId b = world.CreateBody({.kind = walker || !dynamicAtRest ? tk::BodyKind::Kinematic : tk::BodyKind::Dynamic,
                                     .position = {-4.8f + float(i % perRow) * 0.24f, -7.5f + float(i / perRow) * 0.5f},
                                     .gravityScale = 0,
                                     .fixedRotation = true});
    world.AddCircle(b, {.radius = 0.15f, .offset = {0, 0.15f}, .isTrigger = i % 10 == 0});
    figures.push_back(b);
  }
  float t = 0;
  for (auto _ : state) {
    t += 1 / 60.f;
    for (size_t i = 0; i < figures.size(); i += 5) {
      tk::Vec2 p = world.GetPosition(figures[i]);
      world.MovePosition(figures[i], p + tk::Vec2{std::sin(t + float(i)) * 0.02f, std::cos(t * 0.7f + float(i)) * 0.01f});
    }
    world.Step(1 / 60.f);
    benchmark::DoNotOptimize(world.TakeContactEvents());
  }
  state.counters["figures"] = n;
}
BENCHMARK(BM_FiguresStep)
    ->ArgsProduct({{10, 50, 200, 1000}, {0, 1}})
    ->ArgNames({"figures", "dynamicAtRest"})
    ->Unit(benchmark::kMillisecond);
