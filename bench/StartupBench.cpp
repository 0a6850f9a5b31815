// Cold start: from opening the runtime (saves, drawing target, sound, texts) through the loader
// and the main scene to an interactive home screen, in real time with drawing — the start-up
// sequence's own 1.5 s wait included. One iteration is one whole start on a fresh data folder.
// Counters: seconds to the interactive home screen, frames drawn, the longest frame (ms, the
// runtime's opening excluded: no frame is drawn then) and whether the loader's bar ever moved
// back. TK_STARTUP_TRACE=1 prints every frame longer than 20 ms with its time since start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "flow/GameLoader.h"
#include "ui/home/Home.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/runtime/Runtime.h"

namespace {

bool Interactive(tk::Scene& scene) {
  tk::GameObject* cover = scene.Find("/Main/UI/Loading");
  return Home::Instance && Home::Instance->gameObject()->activeInHierarchy() && cover && !cover->activeInHierarchy();
}

// Arg 1: the remote configuration is a pipe nobody writes to, so its read never answers; the start
// must not wait for it. The pipe is opened for writing after the start, which ends that read.
void BM_ColdStartToHome(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const bool silentRemote = state.range(0) == 1;
  const bool trace = std::getenv("TK_STARTUP_TRACE") != nullptr;
  for (auto _ : state) {
    const auto dir = std::filesystem::temp_directory_path() / "tollkeep-bench-start";
    std::filesystem::remove_all(dir);
    const auto pipe = std::filesystem::temp_directory_path() / "tollkeep-bench-remote";
    if (silentRemote) {
      std::filesystem::create_directories(dir);
      std::filesystem::remove(pipe);
      mkfifo(pipe.c_str(), 0600);
      std::ofstream(dir / "services.json") << "{\"remoteConfig\": \"" << pipe.string() << "\"}";
    }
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
    if (trace) std::printf("runtime opened at %.1f ms\n", std::chrono::duration<double, std::milli>(last - t0).count());
    int frames = 0;
    double longest = 0;
    float bar = 0;
    bool barBack = false;
    while (!Interactive((*rt)->scene()) && frames < 60 * 20) {
      const auto now = Clock::now();
      (*rt)->Frame(std::chrono::duration<float>(now - last).count(), true);
      last = now;
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - now).count();
      if (trace && ms > 20)
        std::printf("frame %d at %.1f ms took %.1f ms\n", frames,
                    std::chrono::duration<double, std::milli>(now - t0).count(), ms);
      longest = std::max(longest, ms);
      if (GameLoader* loader = (*rt)->scene().FindFirst<GameLoader>()) {
        barBack = barBack || loader->progress < bar;
        bar = loader->progress;
      }
      ++frames;
    }
    state.counters["seconds"] = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["frames"] = frames;
    state.counters["longestFrameMs"] = longest;
    state.counters["barMovedBack"] = barBack;
    if (silentRemote) {
      if (const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) close(fd);  // the read ends
      std::filesystem::remove(pipe);
    }
    rt->reset();
    std::filesystem::remove_all(dir);
  }
}
BENCHMARK(BM_ColdStartToHome)->ArgName("silentRemote")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
