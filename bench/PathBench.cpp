// Path search figures on the largest walking grid a level has: the whole portrait view, 5 units
// wide and 8.88 tall (camera orthoSize 4.44), at the usual half-spacing 0.5 (17 rows of 6, 102
// points), with a wall across the middle that leaves a gap at one side (a detour from bottom to
// top), or with the goal walled in (the search closes every reachable point and finds nothing). Also a grid four times
// finer and twice as tall (p = 0.25 over 5 x 17.76: 71 rows of 11, 781 points) for headroom.
// Target: one search at most 20 us in Release.
// Last figures (Release, this machine): see bench/PathBench.txt.
#include <benchmark/benchmark.h>

#include "mechanics/pathfinding/AINavMeshGenerator.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

struct Level {
  tk::Scene scene;
  tk::PhysicsSystem physics{scene};
  AINavMeshGenerator* gen = nullptr;
  tk::Vec2 from, to;

  // fine: the 781-point grid; closed: the wall has no gap (the goal cannot be reached).
  Level(bool fine, bool closed) {
    scene.MakeCurrent();
    int wallLayer = 0;
    auto& layers = tk::Physics2D::Layers();
    if (auto i = layers.IndexOf("BenchWall")) {
      wallLayer = *i;
    } else {
      for (int i = 1; i < tk::PhysicsLayers::kCount && !wallLayer; ++i)
        if (layers.Name(i).empty() && layers.SetName(i, "BenchWall")) wallLayer = i;
    }
    const float height = fine ? 17.76f : 8.88f;
    auto wall = [&](tk::Vec2 at, tk::Vec2 size) {
      auto* o = scene.CreateObject("Wall");
      o->layer = wallLayer;
      o->transform().SetLocalPosition(at);
      auto* box = o->AddComponent<tk::BoxCollider2D>();
      box->size = size;
      box->Refresh();
    };
    // A wall across the middle from the right-hand border, leaving a gap at the left.
    wall({0.45f, 0}, {4.1f, 0.6f});
    from = {0.25f, -height / 2 + 0.6f};
    to = {0.25f, height / 2 - 0.6f};
    if (closed) {
      // The goal's eight neighbours covered: the search empties the whole reachable grid.
      to = {0, height / 2 - 2.5f};  // below the two rim rows, whose points obstacles never block
      const float p = fine ? 0.25f : 0.5f;
      wall({to.x - 2 * p, to.y}, {0.3f, 0.3f});
      wall({to.x + 2 * p, to.y}, {0.3f, 0.3f});
      wall({to.x, to.y + 2 * p}, {0.3f, 0.3f});
      wall({to.x, to.y - 2 * p}, {0.3f, 0.3f});
      for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) wall({to.x + sx * p, to.y + sy * p}, {0.2f, 0.2f});
    }

    gen = scene.CreateObject("Nav")->AddComponent<AINavMeshGenerator>();
    gen->size = {5, height};
    gen->pointDistributionSize = fine ? 0.25f : 0.5f;
    gen->obstacleLayers = {"BenchWall"};
    gen->GenerateNewGrid();
    Node* goal = gen->FindClosestNode(to, true);
    if (closed && goal) to = goal->position;
  }
};

void BM_PathSearch(benchmark::State& state) {
  Level level(state.range(0) != 0, state.range(1) != 0);
  Pathfinder& finder = *AINavMeshGenerator::pathfinder;
  size_t nodes = 0;
  for (auto _ : state) {
    const std::vector<Node*>* path = finder.GetAStar(level.from, level.to, nullptr);
    nodes = path ? path->size() : 0;
    benchmark::DoNotOptimize(path);
  }
  state.counters["grid"] = double(level.gen->Grid().size());
  state.counters["pathNodes"] = double(nodes);
}
BENCHMARK(BM_PathSearch)->ArgNames({"fine", "walledIn"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// What a crowd pays per re-plan after a level change: the recheck (physics queries on every
// point), then one search returning world points into a reused buffer.
void BM_PathRefreshAndFind(benchmark::State& state) {
  Level level(state.range(0) != 0, false);
  std::vector<tk::Vec2> points;
  points.reserve(256);
  for (auto _ : state) {
    level.gen->Refresh();
    bool ok = AINavMeshGenerator::pathfinder->FindPath(level.from, level.to, points);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["points"] = double(points.size());
}
BENCHMARK(BM_PathRefreshAndFind)->ArgName("fine")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
