// The headless game with the main scene, quiet, for the benchmarks that play levels in it: each
// benchmark's game derives from it (or holds one) and adds what it measures.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/pins/TouchPin.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/runtime/Runtime.h"

namespace bench {

struct MainSceneRun {
  static constexpr float kFrame = 1 / 60.f;
  std::unique_ptr<tk::Runtime> rt;
  std::string error;  // why the game did not start; empty when it did

  // `name` names the scratch data folder (tollkeep-bench-<name>).
  explicit MainSceneRun(const std::string& name) {
    tk::Log::SetMinLevel(tk::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("tollkeep-bench-" + name);
    std::filesystem::remove_all(dir);
    tk::RuntimeOptions o;
    o.headless = true;
    o.dataDir = dir;
    auto r = tk::Runtime::Create(o);
    if (!r) {
      error = r.error().ToString();
      return;
    }
    rt = std::move(*r);
    auto main = tk::SceneLoader::Load("scenes/Main");
    if (!main) {
      error = main.error().ToString();
      return;
    }
    rt->scene().Adopt(std::move(*main));
    Tick();
    if (!GameController::Instance || !LevelManager::Instance) error = "the main scene has no level controller";
  }
  void Tick() { rt->scene().Tick(kFrame); }
  LevelMap* Map() const { return LevelManager::Instance ? LevelManager::Instance->selectedLevelMap.get() : nullptr; }
  // The crowd registry and the route platforms of the live map's play.
  GroupManager* Groups() const {
    LevelMap* map = Map();
    return map && map->Context() ? map->Context()->FindGroups() : nullptr;
  }
  PlatformManager* Routes() const {
    LevelMap* map = Map();
    return map && map->Context() ? PlatformManager::Of(*map->Context()) : nullptr;
  }
  bool Walking() const { return Groups() && Groups()->isMoving(); }
  // Taps the pins of the live map in order until a crowd walks; false when none does.
  bool PullUntilWalking() {
    LevelMap* map = Map();
    if (!map || !map->content) return false;
    for (TouchPin* pin : map->content->GetComponentsInChildren<TouchPin>()) {
      if (pin->IsPassed()) continue;
      const tk::Vec2 at = pin->GetPos();
      pin->TouchDown(at);
      pin->TouchUp(at);
      for (int i = 0; i < 240 && !Walking(); ++i) Tick();
      if (Walking()) return true;
    }
    return false;
  }
};

}  // namespace bench
