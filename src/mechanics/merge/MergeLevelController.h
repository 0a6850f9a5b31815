// MergeLevelController: the permanent level map of the merge-board levels. It lives in the main
// scene for the whole run (never loaded, never destroyed), reads the merge records from the data
// asset (LevelMergeScripableObject, data/MergeLevelData.json) and hands the record of the level
// being played to the board (MergeManager). Its win is reported at once; its loss after 0.4 s.
#pragma once
#include <optional>

#include "mechanics/levels/LevelMap.h"
#include "mechanics/merge/LevelMergeScripableObject.h"
#include "mechanics/merge/MergeLevelKind.h"
#include "platform/core/TypeInfo.h"

class MergeManager;

class MergeLevelController : public LevelMap {
  TK_COMPONENT(MergeLevelController, LevelMap)
 public:
  static inline MergeLevelController* Instance = nullptr;  // set on creation and by Init
  ~MergeLevelController() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  std::optional<LevelMergeScripableObject> levelData;  // the data asset; none when missing
  tk::Ref<tk::GameObject> tutObj;         // tutorial, shown on merge level 51 only
  tk::Ref<MergeManager> mergeManager;     // the board (MergeManager::Instance when unset)
  std::optional<LevelMergeData> data;     // the record of the level last asked by CheckExist

  const LevelKind& Kind() const override { return MergeLevelKind::Get(); }
  void Awake() override;
  void OnDestroy() override;

  // Becomes Instance, (re)loads the data asset and initialises the board. Called when the level
  // controller is created and each time the catalogue selects this map for a new level.
  void Init() override;
  // Whether a merge record exists for `level`; keeps it as `data`. No data asset: false.
  bool CheckExist(int level);
  void Attach(tk::GameObject*) override {}
  // Starts a play of the board with `data`; the play's level context is on this object.
  void SetUp(int level) override;
  // Reports the win at once (the level controller's own latch stops a second one).
  void Finish() override;
  // First report of the play only: the loss is reported after 0.4 s (a win if skipped meanwhile).
  void Lose() override;

 private:
  MergeManager* Board() const;
};
