/*
 * Counts the levels of each mode and turns a level request into one selected map. Prepare loads a
 * file-based level into pending_; SetUp then adopts that tree under this object, or picks the
 * shared merge map instead. Prepare may run ahead, so a caller can refuse a broken level before
 * changing anything; SetUp calls it again for file-based levels. selectedLevelMap, currentLevel
 * and currentMode together decide whether a request needs a new map.
 */
#include "flow/LevelManager.h"

#include "services/MasterAdsController.h"

#include <algorithm>

#include "mechanics/merge/MergeLevelController.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

const std::vector<int> LevelManager::kDefaultTotalLevels = {275, 70, 70, 60, 60};

TK_REGISTER_COMPONENT(LevelManager) {
  t.Field("selectedLevelMap", &LevelManager::selectedLevelMap)
      .Field("currentLevel", &LevelManager::currentLevel)
      .Field("currentMode", &LevelManager::currentMode)
      .Field("totalLevels", &LevelManager::totalLevels)
      .Field("abTestLevels", &LevelManager::abTestLevels)
      .Field("isInit", &LevelManager::isInit)
      .Field("countShippedLevels", &LevelManager::countShippedLevels);
  t.Op("GetTotalLevel", &LevelManager::GetTotalLevel).Op("Init", &LevelManager::Init);
  t.Op("GetLevelPath", &LevelManager::GetLevelPath).Op("SetUp", &LevelManager::SetUp);
  t.Op("Clear", &LevelManager::Clear).StaticOp("CountShippedLevels", &LevelManager::CountShippedLevels);
  t.Runtime({"selectedLevelMap", "currentLevel", "currentMode", "isInit"});
}

namespace {
bool LevelFileExists(const std::string& path) { return bool(tk::Assets::Find(path + ".json")); }
std::string PlainPath(int level, GameMode mode) {
  return "levels/" + std::string(GameModeName(mode)) + "/Level " + std::to_string(level);
}
}  // namespace

void LevelManager::Start() {
  if (!Instance) Instance = this;
  // Only the registered instance offers itself as the level selection; a duplicate still goes on
  // to count.
  if (Instance == this) Provide(this);
  if (!countShippedLevels) return;
  totalLevels.assign(size_t(kGameModeCount), 0);
  std::string counts;
  for (int m = 0; m < kGameModeCount; ++m) {
    totalLevels[size_t(m)] = CountShippedLevels(GameMode(m));
    counts += std::string(m ? ", " : "") + std::string(GameModeName(GameMode(m))) + " " + std::to_string(totalLevels[size_t(m)]);
  }
  tk::Log::Info("flow", "levels shipped: " + counts);
  MasterAdsController::blockLevels = totalLevels[size_t(GameMode::Block)];  // caps the ad pacing's level
}

int LevelManager::CountShippedLevels(GameMode mode) {
  MergeLevelController* merge = MergeLevelController::Instance;
  // Counting stops at the first gap: files 1, 2 and 4 give 2. In Block a merge level fills a gap,
  // so files 1 and 3 with merge level 2 give 3.
  int n = 0;
  while (LevelFileExists(PlainPath(n + 1, mode)) || (mode == GameMode::Block && merge && merge->CheckExist(n + 1))) ++n;
  return n;
}

void LevelManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  Withdraw(this);
}

int LevelManager::GetTotalLevel(GameMode mode) const {
  size_t i = size_t(mode);
  // Covers a totalLevels list shorter than the number of modes.
  return i < totalLevels.size() ? totalLevels[i] : kNoLimit;
}

void LevelManager::Init() { isInit = true; }

std::string LevelManager::GetLevelPath(int level, GameMode mode) const {
  const std::string path = PlainPath(level, mode);
  int group = tk::PreferenceStore::Current()->GetInt(PrefInfo::kLevelGroup, 0);
  // Group 0 and levels outside abTestLevels go straight to the plain path, without looking for a
  // variant.
  if (mode == GameMode::Block && group != 0 &&
      std::find(abTestLevels.begin(), abTestLevels.end(), level) != abTestLevels.end()) {
    const std::string variant = path + "-" + std::to_string(group);
    if (LevelFileExists(variant)) return variant;
    tk::Log::Info("flow", "no '" + variant + "': level group " + std::to_string(group) + " plays the plain level");
  }
  return path;
}

bool LevelManager::IsMergeLevel(int level, GameMode mode) const {
  // The merge controller is asked for every mode (it keeps the record it found).
  MergeLevelController* merge = MergeLevelController::Instance;
  bool exists = merge && merge->CheckExist(level);
  return mode == GameMode::Block && exists;
}

tk::Status LevelManager::Prepare(int level, GameMode mode) {
  if (level == currentLevel && int(mode) == currentMode && selectedLevelMap) return {};
  if (mode == GameMode::Block && MergeLevelController::Instance && MergeLevelController::Instance->CheckExist(level))
    return {};
  std::string path = GetLevelPath(level, mode);
  // A tree loaded by an earlier Prepare is reused, so Prepare followed by SetUp reads the asset
  // once. A different path replaces it below, but only after the new tree has loaded and passed
  // its check.
  if (pending_ && pendingPath_ == path) return {};
  auto tree = tk::SceneLoader::Load(path);
  if (!tree) {
    tk::Log::Error("flow", "level " + std::to_string(level) + " of " + std::string(GameModeName(mode)) +
                               " cannot be loaded from '" + path + "': " + tree.error().ToString());
    return tree.error();
  }
  // SetUp calls Init on the root's LevelMap without a null check, so a tree lacking one must be
  // turned away here.
  if (!(*tree)->GetComponent<LevelMap>()) {
    tk::Error error{path, "root", "the level asset's root carries no level map"};
    tk::Log::Error("flow", error.ToString());
    return error;
  }
  pending_ = std::move(*tree);
  pendingPath_ = path;
  return {};
}

bool LevelManager::SetUp(int level, GameMode mode) {
  // Asking again for the selected level and mode keeps its map: no load and no Init, only SetUp
  // and Show run again.
  if (level != currentLevel || int(mode) != currentMode || !selectedLevelMap) {
    MergeLevelController* merge = MergeLevelController::Instance;
    LevelMap* next = nullptr;
    bool isMerge = IsMergeLevel(level, mode);
    if (isMerge) {
      next = merge;
    } else {
      // Load before touching the current map, so a missing asset leaves the player where they were.
      if (!Prepare(level, mode)) return false;
      // The authored map never comes to life: only its copies are played.
      if (tk::GameObject* authored = pending_->GetChild(0)) authored->SetActive(false);
      // pending_ is set here: the two early exits of Prepare that can leave it empty, same map and
      // merge level, were ruled out above. Adopting moves the tree out, so its path is cleared as
      // well.
      tk::GameObject* object = scene()->Adopt(std::move(pending_), gameObject());
      pendingPath_.clear();
      next = object->GetComponent<LevelMap>();
    }
    LevelMap* previous = selectedLevelMap.get();
    // The merge map is permanent and outlives its selection; a map loaded from a file is destroyed
    // once its successor exists.
    if (previous && previous != merge && previous != next) Destroy(previous->gameObject());
    selectedLevelMap = next;
    next->Init();
  }
  currentLevel = level;
  currentMode = int(mode);
  selectedLevelMap->SetUp(level);
  selectedLevelMap->Show();
  return true;
}

void LevelManager::Clear() {
  // The null reference alone makes the next SetUp select a map again, even for the same level. A
  // tree waiting in pending_ stays.
  selectedLevelMap = nullptr;
  currentLevel = 9999;
  currentMode = 0;
}
