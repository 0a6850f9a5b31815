// Loading the whole shipped sound table: every effect recipe, the layered effects, the three
// music loops and the lava loop, synthesized for the dummy audio device (what start-up pays).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "presentation/sound/SoundTable.h"

namespace {
void BM_LoadSoundTable(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  tk::Log::SetMinLevel(tk::LogLevel::Warn);
  auto audio = tk::AudioSystem::Open(true);
  if (!audio.ok() || (*audio)->IsSilent()) {
    state.SkipWithError("no audio device");
    return;
  }
  for (auto _ : state) {
    SoundTable table(audio->get());
    auto errors = table.Load();
    table.GetClip(SFX::theme);  // the table is used, not optimised away
    if (!errors.empty()) state.SkipWithError(errors.front().ToString().c_str());
    benchmark::DoNotOptimize(table.clips.data());
  }
}
BENCHMARK(BM_LoadSoundTable)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
