// Cold start: from opening the runtime (saves, drawing target, sound, texts) through the loader
// and the main scene to an interactive home screen, in real time with drawing — the start-up
// sequence's own 1.5 s wait included. One iteration is one whole start on a fresh data folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "flow/Home.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/runtime/Runtime.h"

namespace {

bool Interactive(tk::Scene& scene) {
  tk::GameObject* cover = scene.Find("/Main/UI/Loading");
  return Home::Instance && Home::Instance->gameObject()->activeInHierarchy() && cover && !cover->activeInHierarchy();
}

void BM_ColdStartToHome(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto dir = std::filesystem::temp_directory_path() / "tollkeep-bench-start";
    std::filesystem::remove_all(dir);
    const auto t0 = Clock::now();
    tk::RuntimeOptions o;
    o.headless = true;
    o.dataDir = dir;
    auto rt = tk::Runtime::Create(o);
    if (!rt) {
      state.SkipWithError(rt.error().ToString().c_str());
      return;
    }
    (*rt)->scene().Adopt(std::move(*tk::SceneLoader::Load("scenes/Loader")));
    auto last = Clock::now();
    int frames = 0;
    while (!Interactive((*rt)->scene()) && frames < 60 * 20) {
      const auto now = Clock::now();
      (*rt)->Frame(std::chrono::duration<float>(now - last).count(), true);
      last = now;
      ++frames;
    }
    state.counters["seconds"] = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["frames"] = frames;
    rt->reset();
    std::filesystem::remove_all(dir);
  }
}
BENCHMARK(BM_ColdStartToHome)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
