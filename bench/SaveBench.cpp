// The preference store: one durable write (committed and synced before the call returns) and
// one read from the in-memory copy. The file lives in a fresh folder under the temp directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"

namespace {
// A fresh store for one benchmark, removed with its folder afterwards.
struct BenchStore {
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tollkeep-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder = pattern;
    auto r = tk::PreferenceStore::Open(folder / "prefs.db");
    if (r.ok()) store = std::move(*r);
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::unique_ptr<tk::PreferenceStore> store;
};

void BM_DurableSetInt(benchmark::State& state) {
  BenchStore b;
  if (!b.store) {
    state.SkipWithError("cannot open a preference store in the temp folder");
    return;
  }
  int value = 0;
  for (auto _ : state) {
    if (!b.store->SetInt("Coin", ++value)) {
      state.SkipWithError("write failed");
      break;
    }
  }
}
BENCHMARK(BM_DurableSetInt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_GetIntFromMemory(benchmark::State& state) {
  auto store = tk::PreferenceStore::OpenInMemory();
  for (int i = 0; i < 500; ++i) store->SetInt("Key" + std::to_string(i), i);
  const std::string key = "Key250";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, 0));
}
BENCHMARK(BM_GetIntFromMemory)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

