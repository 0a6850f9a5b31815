// A fresh headless game with the main scene loaded and a few frames run, for tests that play
// levels through automation scripts; `ShippedLevels` counts a mode's level files on disk,
// `CatalogueLevels` the levels the catalogue offers (Block's merge records included).
// The home screen opens 1.5 s after the start (wait 2 in a script before pressing its buttons).
// PlayedGroups: the crowd registry of the level being played, reached through its map's context.
#pragma once
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "flow/LevelManager.h"
#include "mechanics/levels/LevelMap.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace tktest {

inline GroupManager* PlayedGroups() {
  LevelMap* map = LevelManager::Instance ? LevelManager::Instance->selectedLevelMap.get() : nullptr;
  LevelContext* level = map ? map->Context() : nullptr;
  return level ? level->FindGroups() : nullptr;
}

struct MainSceneGame {
  HeadlessRun rt;
  std::ostringstream out, err;
  std::string error;  // why the game could not start (empty when it did)

  // `assets`: another assets folder (a fixture); empty, the game's own.
  explicit MainSceneGame(const char* name, const std::string& assets = "") : rt{name, assets} {
    if (!rt) {
      error = rt.error();
      return;
    }
    auto main = tk::SceneLoader::Load("scenes/Main");
    if (!main) {
      error = main.error().ToString();
      return;
    }
    rt->scene().Adopt(std::move(*main));
    for (int i = 0; i < 5; ++i) rt->AdvanceFrame();
  }
  // Runs a script; its exit status.
  int Run(const std::string& script, const std::string& name) {
    tk::ScriptRunner runner(*rt, out, err);
    return runner.Run(script, name);
  }
  std::string Log() const { return error + err.str() + out.str(); }
};

// Levels of a mode shipped: Level 1 up to the first number without a level file.
inline int ShippedLevels(const std::string& mode) {
  int n = 0;
  while (tk::Assets::Find("levels/" + mode + "/Level " + std::to_string(n + 1) + ".json")) ++n;
  return n;
}

// Levels of a mode in the catalogue: as ShippedLevels, but in Block a merge record
// (data/MergeLevelData.json) stands in for a missing file too.
inline int CatalogueLevels(const std::string& mode) {
  std::set<int> merge;
  if (mode == "Block")
    if (auto text = tk::Assets::ReadText("data/MergeLevelData.json")) {
      auto json = nlohmann::json::parse(*text, nullptr, false);
      if (json.is_object() && json.contains("datas"))
        for (auto& r : json["datas"])
          if (r.contains("level") && r["level"].is_number_integer()) merge.insert(r["level"].get<int>());
    }
  int n = 0;
  while (tk::Assets::Find("levels/" + mode + "/Level " + std::to_string(n + 1) + ".json") || merge.count(n + 1)) ++n;
  return n;
}

// The numbers of a mode's level files whose map is of `kind` ("pin", "route", "castle", "rope"),
// shipped or beyond the first gap, in order.
inline std::vector<int> LevelsOfKind(const std::string& mode, const std::string& kind) {
  std::vector<int> levels;
  for (int n = 1; n <= 200; ++n) {
    auto tree = tk::SceneLoader::Load("levels/" + mode + "/Level " + std::to_string(n));
    if (!tree) continue;
    auto* map = (*tree)->GetComponent<LevelMap>();
    if (map && kind == map->Kind().Name()) levels.push_back(n);
  }
  return levels;
}

}  // namespace tktest
