// LevelManager: the level catalogue. It turns (level, mode) into the selected level map: the
// permanent merge-board map for merge levels of Block, otherwise the level asset at
// "levels/<Mode>/Level <n>[-<group>]" loaded and placed under this object.
// Scene object, single instance (registered when it starts), lives as long as the main scene.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mechanics/levels/LevelControl.h"
#include "mechanics/levels/LevelMap.h"
#include "platform/core/Result.h"
#include "state/GameMode.h"

class LevelManager : public tk::Component, public LevelSelection {
  TK_COMPONENT(LevelManager, tk::Component)
 public:
  static inline LevelManager* Instance = nullptr;
  // Also when never awoken.
  ~LevelManager() override {
    if (Instance == this) Instance = nullptr;
    Withdraw(this);
  }
  // LevelSelection: the map chosen last.
  LevelMap* SelectedMap() const override { return selectedLevelMap.get(); }
  // Levels per mode when no catalogue is in the scene, and the default of totalLevels.
  static const std::vector<int> kDefaultTotalLevels;
  // Answer of GetTotalLevel for a mode that has no entry: no limit of its own.
  static constexpr int kNoLimit = 9999;

  tk::Ref<LevelMap> selectedLevelMap;
  int currentLevel = 0;   // 9999 after a clear
  int currentMode = -1;   // 0 after a clear
  std::vector<int> totalLevels = kDefaultTotalLevels;
  std::vector<int> abTestLevels = {6, 7};
  bool isInit = false;
  // When set (the main scene), Start replaces totalLevels by the levels shipped: for every mode,
  // Level 1 up to the first number without a level file (or, in Block, a merge level).
  bool countShippedLevels = false;

  void Start() override;
  void OnDestroy() override;

  // Levels of a mode: its totalLevels entry, kNoLimit for a mode without one.
  int GetTotalLevel(GameMode mode) const;
  void Init();
  // Levels of a mode in the assets folder: Level 1 up to the first number without a file
  // (Block also counts merge levels without a file).
  static int CountShippedLevels(GameMode mode);
  // The resource path of a loaded level, with the A/B suffix ("levels/Block/Level 6-2") when
  // that variant exists; a missing variant falls back to the plain level.
  std::string GetLevelPath(int level, GameMode mode) const;
  // Makes sure SetUp(level, mode) can select a map, loading the asset now (kept until SetUp)
  // when a new one is needed. An Error (logged, naming the path) when it cannot be loaded;
  // nothing else changes then.
  tk::Status Prepare(int level, GameMode mode);
  // Selects the map of (level, mode) and calls its Init (when newly selected), SetUp and Show.
  // Returns false, with the previous map untouched, when the level asset cannot be loaded.
  bool SetUp(int level, GameMode mode);
  // Forgets the selected map; destroys nothing (the level controller destroys it first).
  void Clear();

 private:
  bool IsMergeLevel(int level, GameMode mode) const;
  std::unique_ptr<tk::GameObject> pending_;
  std::string pendingPath_;
};
