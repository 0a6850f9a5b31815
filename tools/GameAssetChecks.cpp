/*
 * Registers the game's asset checks with the checker and holds the smaller ones: sound clips,
 * skeletons, animation names and object tags. AddGameAssetChecks binds a function to a folder and
 * an extension; the function gets resource paths and a shared AssetReport, to which it appends
 * errors. Several checks share the data folder, so those for a single table return at once on
 * another path. CheckTags walks parsed JSON and needs no loaded objects, so it can also be called
 * on a document already in memory.
 */
#include "tools/GameAssetChecks.h"
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include "battle/FigureKind.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/render/skeleton/SkeletonData.h"
#include "presentation/sound/SFX.h"
#include "presentation/sound/SoundTable.h"
#include "tools/ContentChecks.h"
#include "tools/LayoutCheck.h"
#include "tools/LevelChecks.h"
#include "tools/ScreenChecks.h"

namespace tktools {
namespace {

// The sound table loads whole and names a clip for every effect id.
void CheckSoundTable(const std::string& path, AssetReport& report) {
  // Registered for the whole data folder, so the other tables must be passed over here.
  if (path != SoundTable::kPath) return;
  SoundTable table(tk::AudioSystem::Current());
  for (auto& e : table.Load(path)) report.errors.push_back(e);
  // Ids are cast from 0 to kSFXCount - 1, so this covers the effects only while the enum runs from
  // 0 without gaps.
  for (int i = 0; i < kSFXCount; ++i)
    if (!table.GetClip(SFX(i)))
      report.errors.push_back({path, "clips", "no clip for " + std::string(SFXName(SFX(i)))});
}

// Every skeleton loads, its part images included (motion libraries are read through them).
void CheckSkeleton(const std::string& path, AssetReport& report) {
  if (path.rfind("skeletons/motions/", 0) == 0) return;
  // The loader takes the path without its extension; 5 is the length of ".json".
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
  // The const operator[] needs an existing key, so contains has to be tested before doc["kinds"]
  // is read.
  if (!doc.is_object() || !doc.contains("kinds") || !doc["kinds"].is_object())
    return report.errors.push_back({path, "kinds", "expected an object of kind: [names]"});
  for (auto& [kind, names] : doc["kinds"].items()) {
    auto data = tk::SkeletonData::Load("skeletons/" + kind);
    if (!data) {
      report.errors.push_back({path, "kinds." + kind, data.error().ToString()});
      continue;
    }
    // A bare string instead of a list is visited as one name, and null as none, as nlohmann
    // iterates them.
    for (auto& n : names) {
      const std::string name = n.is_string() ? n.get<std::string>() : "";
      auto r = (*data)->Resolve(name);
      if (!r.animation || r.fallback)
        report.errors.push_back({path, "kinds." + kind, "\"" + name + "\" has no authored animation"});
    }
  }
}

// Deeper files are refused by the loader (the scene-file check names them): no need to look.
constexpr int kMaxTagDepth = 256;

// Carries the path of names down the tree: an object "WallA" under "Map" reports as
// "Map/WallA.tag". Arrays and unnamed objects add nothing to it.
void CheckTagsIn(const std::string& path, const nlohmann::json& node, const std::string& where,
                 AssetReport& report, int depth = 0) {
  if (depth > kMaxTagDepth) return;
  if (node.is_array()) {
    for (const auto& item : node) CheckTagsIn(path, item, where, report, depth + 1);
    return;
  }
  if (!node.is_object()) return;
  std::string here = where;
  if (auto n = node.find("name"); n != node.end() && n->is_string())
    here = where.empty() ? n->get<std::string>() : where + "/" + n->get<std::string>();
  for (const char* key : {"tag", "kindTag"})
    if (auto t = node.find(key); t != node.end() && t->is_string() && !Tags::IsKnown(t->get<std::string>()))
      report.errors.push_back({path, (here.empty() ? std::string("root") : here) + "." + key,
                               "unknown tag \"" + t->get<std::string>() + "\""});
  for (const auto& [key, value] : node.items())
    if (value.is_object() || value.is_array()) CheckTagsIn(path, value, here, report, depth + 1);
}

void CheckTagsOfFile(const std::string& path, AssetReport& report) {
  auto text = tk::Assets::ReadText(path);
  if (!text) return;  // the scene-file check reports it
  auto parsed = tk::ParseJsonText(*text, path);
  if (!parsed) return;
  CheckTags(path, *parsed, report);
}

}  // namespace

void CheckTags(const std::string& file, const nlohmann::json& doc, AssetReport& report) {
  // A document with a root member is searched from there; another is taken as the object itself.
  if (doc.is_object() && doc.contains("root")) return CheckTagsIn(file, doc["root"], "", report);
  CheckTagsIn(file, doc, "", report);
}

void AddGameAssetChecks(AssetChecker& checker) {
  checker.AddCheck({"data", ".json", "the sound table", CheckSoundTable});
  checker.AddCheck({"skeletons", ".json", "skeletons", CheckSkeleton});
  checker.AddCheck({"data", ".json", "animation names", CheckAnimationNames});
  checker.AddCheck({"levels", ".json", "level rules", CheckLevelFile});
  // This one works on the list of files, as it compares levels with one another, so the per-file
  // slot is null.
  checker.AddCheck({"levels", ".json", "layouts", nullptr, CheckLayoutsDiffer});
  checker.AddCheck({"data", ".json", "merge levels", CheckMergeData});
  checker.AddCheck({"screens", ".json", "screen bindings", CheckScreenBinding});
  for (const char* folder : {"scenes", "prefabs", "levels", "screens"}) checker.AddCheck({folder, ".json", "tags", CheckTagsOfFile});
  AddContentChecks(checker);
}

}  // namespace tktools
