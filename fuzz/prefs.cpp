// The saved values as the game reads them. The first byte chooses the form of the rest:
//   even: the bytes are the preference file itself (a damaged or foreign file is set aside and a
//         fresh store opened, as at start-up), then every typed reader runs over what it holds;
//   odd:  lines "key=value" are stored as strings, as a damaged or hand-edited store would hold
//         them, then every typed reader runs (numbers, dates, level records).
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/save/PreferenceStore.h"
#include "state/GameMode.h"
#include "state/PrefInfo.h"

namespace {
void ReadEverything() {
  (void)PrefInfo::GetCoin();
  (void)PrefInfo::GetGem();
  (void)PrefInfo::GetHint();
  (void)PrefInfo::GetEnergy();
  (void)PrefInfo::GetRewardProgress();
  (void)PrefInfo::GetDailyStreak();
  (void)PrefInfo::GetLastRewardTime();
  (void)PrefInfo::GetLastSpinTime();
  (void)PrefInfo::GetLastDieTime();
  (void)PrefInfo::GetHeart();
  (void)PrefInfo::GetKey();
  for (GameMode mode : {GameMode::Block, GameMode::Dungeon}) {
    (void)PrefInfo::GetTotalUnlockedLevel(mode);
    for (int level : {1, 2, 15})
      (void)PrefInfo::GetLevelStats(level, mode), (void)PrefInfo::IsHint(level, mode);
  }
  for (int id : {0, 1, 6}) {
    (void)PrefInfo::GetAchivementLevel(id);
    (void)PrefInfo::GetAchivementProgress(id);
    (void)PrefInfo::GetCurrentSkin(id % 2);
    (void)PrefInfo::IsUnlocked(id, 0);
    (void)PrefInfo::GetLandLevel(id);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
  std::unique_ptr<tk::PreferenceStore> store;
  if (data[0] % 2 == 0) {
    const auto dir = fuzz::ScratchDir() / "prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / std::string(tk::PreferenceStore::kFileName);
    std::ofstream(file, std::ios::binary).write(rest.data(), std::streamsize(rest.size()));
    auto opened = tk::PreferenceStore::OpenOrSetAside(file);
    if (!opened) return 0;
    store = std::move(*opened);
  } else {
    store = tk::PreferenceStore::OpenInMemory();
    size_t start = 0;
    while (start < rest.size()) {
      size_t end = rest.find('\n', start);
      if (end == std::string_view::npos) end = rest.size();
      const std::string_view line = rest.substr(start, end - start);
      if (const size_t eq = line.find('='); eq != std::string_view::npos)
        store->SetString(line.substr(0, eq), line.substr(eq + 1));
      start = end + 1;
    }
  }
  tk::PreferenceStore::SetCurrent(store.get());
  ReadEverything();
  tk::PreferenceStore::SetCurrent(nullptr);
  return 0;
}
