// A rope drag's frame, played in the real main scene headless (no drawing):
// - BM_RopeDragFrame: one frame (1/60 s, input and update, no drawing) of the first rope level with a rock in its hall while the
//   player drags a rope end back and forth between a clear place and one where the rope lies
//   across the rock: the end and the rope's edge and fence follow the finger every frame, the
//   rope is checked for something across it every 0.3 s and the anchors under the finger glow.
//   Target 0.1 ms.
// The levels are found at run time under assets/levels; the label names the one measured.
// Figures: bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "mechanics/connect/ConnectLevelMap.h"
#include "mechanics/connect/Liner.h"
#include "mechanics/connect/TopHook.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/runtime/Runtime.h"

namespace {
// The first Block rope level whose map has a rock (a wall named "Rock..."), by number.
int RopeLevelWithRock() {
  for (int n = 1; n <= 200; ++n) {
    const std::string path = "levels/Block/Level " + std::to_string(n);
    if (!tk::Assets::Find(path + ".json")) continue;
    auto tree = tk::SceneLoader::Load(path);
    if (!tree || !(*tree)->GetComponent<ConnectLevelMap>()) continue;
    if ((*tree)->GetChild(0) && (*tree)->GetChild(0)->Find("Rock1")) return n;
  }
  return 0;
}

void BM_RopeDragFrame(benchmark::State& state) {
  tk::Log::SetMinLevel(tk::LogLevel::Error);
  const int level = RopeLevelWithRock();
  if (!level) return state.SkipWithError("no rope level with a rock under assets/levels/Block");
  const auto dir = std::filesystem::temp_directory_path() / "tollkeep-bench-rope";
  std::filesystem::remove_all(dir);
  tk::RuntimeOptions o;
  o.headless = true;
  o.dataDir = dir;
  auto r = tk::Runtime::Create(o);
  if (!r) return state.SkipWithError(r.error().ToString().c_str());
  std::unique_ptr<tk::Runtime> rt = std::move(*r);
  auto main = tk::SceneLoader::Load("scenes/Main");
  if (!main) return state.SkipWithError(main.error().ToString().c_str());
  rt->scene().Adopt(std::move(*main));
  for (int i = 0; i < 120; ++i) rt->AdvanceFrame();
  GameController::Instance->SetUp(level, GameMode::Block, false, false);
  for (int i = 0; i < 30; ++i) rt->AdvanceFrame();
  LevelMap* map = LevelManager::Instance ? LevelManager::Instance->selectedLevelMap.get() : nullptr;
  auto* rock = map && map->content ? map->content->Find("Rock1") : nullptr;
  if (!rock) return state.SkipWithError("the level has no rock");
  // The end nearest the place beside the rock: from there its rope runs across the rock.
  const tk::Vec2 across = rock->transform().position() + tk::Vec2{0.4f, -0.35f};
  TopHook* end = nullptr;
  for (TopHook* h : map->content->GetComponentsInChildren<TopHook>())
    if (!end || tk::Vec2::Distance(h->transform().position(), across) < tk::Vec2::Distance(end->transform().position(), across))
      end = h;
  if (!end) return state.SkipWithError("the level has no rope end");
  // Picked up where it rests; then swept to beside the rock and back, about one sweep a second.
  const tk::Vec2 from = end->transform().position();
  rt->PointerDown(rt->WorldToScreen(from));
  rt->AdvanceFrame();
  if (!end->isDown) return state.SkipWithError("the rope end was not picked up");
  int frame = 0, red = 0;
  for (auto _ : state) {
    const float t = 0.5f - 0.5f * std::cos(float(frame++) * 0.1f);
    rt->PointerMove(rt->WorldToScreen(from + (across - from) * t));
    rt->AdvanceFrame();
    if (end->liner && end->liner->IsRed()) ++red;
  }
  state.SetLabel("Block/Level " + std::to_string(level));
  state.counters["red frames %"] = frame ? 100.0 * red / frame : 0;
}
BENCHMARK(BM_RopeDragFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
