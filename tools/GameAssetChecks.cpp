#include "tools/GameAssetChecks.h"

#include "platform/audio/AudioSystem.h"
#include "presentation/sound/SFX.h"
#include "presentation/sound/SoundTable.h"

namespace tktools {
namespace {

// The sound table loads whole and names a clip for every effect id.
void CheckSoundTable(const std::string& path, AssetReport& report) {
  if (path != SoundTable::kPath) return;
  SoundTable table(tk::AudioSystem::Current());
  for (auto& e : table.Load(path)) report.errors.push_back(e);
  for (int i = 0; i < kSFXCount; ++i)
    if (!table.GetClip(SFX(i)))
      report.errors.push_back({path, "clips", "no clip for " + std::string(SFXName(SFX(i)))});
}

}  // namespace

void AddGameAssetChecks(AssetChecker& checker) {
  checker.AddCheck({"data", ".json", "the sound table", CheckSoundTable});
}

}  // namespace tktools
