#include "tools/GameAssetChecks.h"

#include "platform/audio/AudioSystem.h"
#include "platform/render/skeleton/SkeletonData.h"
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

// Every skeleton loads, its part images included (motion libraries are read through them).
void CheckSkeleton(const std::string& path, AssetReport& report) {
  if (path.rfind("skeletons/motions/", 0) == 0) return;
  auto data = tk::SkeletonData::Load(path.substr(0, path.size() - 5));
  if (!data) report.errors.push_back(data.error());
}

}  // namespace

void AddGameAssetChecks(AssetChecker& checker) {
  checker.AddCheck({"data", ".json", "the sound table", CheckSoundTable});
  checker.AddCheck({"skeletons", ".json", "skeletons", CheckSkeleton});
}

}  // namespace tktools
