#include "tools/GameAssetChecks.h"
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/render/skeleton/SkeletonData.h"
#include "presentation/sound/SFX.h"
#include "presentation/sound/SoundTable.h"
#include "tools/ContentChecks.h"
#include "tools/LevelChecks.h"
#include "tools/ScreenChecks.h"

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

// Every animation the game asks of a kind resolves to an authored one (no family fallback).
void CheckAnimationNames(const std::string& path, AssetReport& report) {
  if (path != "data/AnimationNames.json") return;
  auto text = tk::Assets::ReadText(path);
  if (!text) return report.errors.push_back(text.error());
  auto parsed = tk::ParseJsonText(*text, path);
  if (!parsed) return report.errors.push_back(parsed.error());
  const nlohmann::json doc = std::move(*parsed);
  if (!doc.is_object() || !doc.contains("kinds") || !doc["kinds"].is_object())
    return report.errors.push_back({path, "kinds", "expected an object of kind: [names]"});
  for (auto& [kind, names] : doc["kinds"].items()) {
    auto data = tk::SkeletonData::Load("skeletons/" + kind);
    if (!data) {
      report.errors.push_back({path, "kinds." + kind, data.error().ToString()});
      continue;
    }
    for (auto& n : names) {
      const std::string name = n.is_string() ? n.get<std::string>() : "";
      auto r = (*data)->Resolve(name);
      if (!r.animation || r.fallback)
        report.errors.push_back({path, "kinds." + kind, "\"" + name + "\" has no authored animation"});
    }
  }
}

}  // namespace

void AddGameAssetChecks(AssetChecker& checker) {
  checker.AddCheck({"data", ".json", "the sound table", CheckSoundTable});
  checker.AddCheck({"skeletons", ".json", "skeletons", CheckSkeleton});
  checker.AddCheck({"data", ".json", "animation names", CheckAnimationNames});
  checker.AddCheck({"levels", ".json", "level rules", CheckLevelFile});
  checker.AddCheck({"data", ".json", "merge levels", CheckMergeData});
  checker.AddCheck({"screens", ".json", "screen bindings", CheckScreenBinding});
  AddContentChecks(checker);
}

}  // namespace tktools
