// The merge fight's frame, played in the real main scene headless (no drawing):
// - BM_MergeFightFrame: one frame (1/60 s) of the whole main scene on the largest shipped merge
//   board while its fight runs (the level's hint chain committed: doors, creeps walking, the
//   bars counting down); the level restarts when the fight is over. Target 0.1 ms.
// The level is the merge record with the most cells in the shipped data. Figures: bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include "bench/MainSceneRun.h"

#include <filesystem>
#include <memory>
#include <string>

#include "flow/GameController.h"
#include "mechanics/hints/HintManager.h"
#include "mechanics/merge/MergeLevelController.h"
#include "mechanics/merge/MergeManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/runtime/Runtime.h"

namespace {

struct MergeGame : bench::MainSceneRun {
  int level = 0;

  MergeGame() : MainSceneRun("merge") {
    if (!error.empty()) return;
    MergeLevelController* merge = MergeLevelController::Instance;
    if (!GameController::Instance || !merge || !merge->levelData) {
      error = "the main scene has no merge levels";
      return;
    }
    for (const LevelMergeData& d : merge->levelData->datas)
      if (!level || d.Cells() > merge->levelData->GetData(level)->Cells()) level = d.level;
  }
  bool Fighting() const {
    return MergeManager::Instance && MergeManager::Instance->isAttacking && !GameController::Instance->isLevelDone;
  }
  // Starts the level and commits its hint chain; false when no fight starts.
  bool StartFight() {
    GameController::Instance->SetUp(level, GameMode::Block, false, false);
    for (int i = 0; i < 5; ++i) Tick();
    MergeManager* board = MergeManager::Instance;
    const HintData* hint = HintManager::Instance ? HintManager::Instance->GetHint(level) : nullptr;
    if (!board || !hint) return false;
    for (int id : hint->steps)
      for (auto& cell : board->cells)
        if (cell && cell->id == id && cell->gameObject()->activeSelf()) board->OnSelected(cell.get()), cell->OnSelected();
    board->isDown = true;
    board->OnAttack();
    Tick();
    return Fighting();
  }
};

void BM_MergeFightFrame(benchmark::State& state) {
  MergeGame game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  if (!game.StartFight()) return state.SkipWithError("the merge level's hint chain starts no fight");
  int restarts = 0;
  for (auto _ : state) {
    game.Tick();
    if (!game.Fighting()) {
      state.PauseTiming();
      ++restarts;
      const bool ok = game.StartFight();
      state.ResumeTiming();
      if (!ok) return state.SkipWithError("the restarted level starts no fight");
    }
  }
  state.SetLabel("Block/Level " + std::to_string(game.level));
  state.counters["restarts"] = restarts;
}
BENCHMARK(BM_MergeFightFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
