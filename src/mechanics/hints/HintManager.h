// HintManager: the hint service. It shows the solution path of the level being played (numbered
// bubbles over the platforms of a route level; the merge board's own hint on a merge level;
// nothing for other level kinds), keeps the player's hint balance, and in recording mode writes
// down the moves of a played level as that level's hint record.
//
// A scene component of the main scene (prefabs/HintManager) that lives for the whole run; its
// single instance is `Instance` from Awake to OnDestroy. It owns the hint list, loaded from
// `hintListPath` in Awake. Main thread only; every operation is safe with no level selected.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "battle/LevelContext.h"
#include "mechanics/hints/HintData.h"
#include "mechanics/hints/HintList.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "state/GameMode.h"

class HintManager : public tk::Component, public LevelContext::HintSteps {
  TK_COMPONENT(HintManager, tk::Component)
 public:
  static inline HintManager* Instance = nullptr;  // set on creation, cleared on destroy
  ~HintManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  std::string hintListPath = std::string(HintList::kPath);  // the hint asset, read in Awake
  bool isMakingHint = false;                                // recording mode; off in play
  int totalHint = 0;                                        // the hint balance (saved: PrefInfo)
  HintList hintList;
  std::optional<HintData> currentData;  // the record being recorded, if any
  std::vector<int> tempSteps;           // steps recorded so far

  // Becomes Instance, loads the hint list (bad records logged and left out) and reads the balance.
  void Awake() override;
  void OnDestroy() override;

  // The hint balance.
  int GetTotalHint() const { return totalHint; }
  // Adds `amount` (negative to spend) to the balance, saves it and refreshes the heads-up panel's
  // counter when that panel is shown.
  void AddHint(int amount);

  // Shows the hint of `level` on the selected level map, at most once per attempt (the map's
  // isHintShown). Route maps: bubble k on the platform of step k. Rope maps: the rope end and the
  // anchor of the next step pulse (a step is the end's index times 100 plus the anchor's). Merge maps: the merge board's
  // own "ShowHint" operation, when the board offers one. Other maps, or no record: nothing.
  // Records are per level of a mode: Dungeon level 16 never shows Block level 16's hint.
  void ShowHint(int level, GameMode mode);
  // The record of `level` in the mode being played, or null; valid until the list next changes.
  const HintData* GetHint(int level) const { return hintList.Get(level, PlayedMode()); }
  const HintData* GetHint(int level, GameMode mode) const { return hintList.Get(level, mode); }
  // The steps of `level`'s record in the mode being played; empty without one (for scripts).
  std::vector<int> GetHintSteps(int level) const;
  // The mode of the level being played (the game controller's), Block without one.
  static GameMode PlayedMode();
  // Adds or replaces a record in the list held in memory.
  void SetUpHint(HintData newHintData) { hintList.AddHint(std::move(newHintData)); }

  // Recording. Each does nothing outside recording mode, except Clear.
  // A level is being set up (the level maps): starts an empty record for it in the mode being
  // played, replacing any older.
  void RegisterNewHint(int level);
  // A move (a tapped platform's id, a merge chain's cell id) is appended to the recorded steps.
  void AddStep(int idStep);
  // The level context's hint recorder: AddStep.
  void AddHintStep(int platformId) override { AddStep(platformId); }
  // The level is won (the level controller): the recorded steps become the record's steps.
  void FinalizeHint();
  // Forgets the recorded steps and the record being recorded (the level controller, at set-up).
  void Clear();
  // Switches recording mode (scripts and the level tools).
  void SetMakingHint(bool on) { isMakingHint = on; }

  // The hint list in the asset's format, as text.
  std::string HintListJson() const;
  // Writes the hint list in the asset's format to the file `filePath` (a path on disk, not a
  // resource path). False, logged, when the file cannot be written.
  bool WriteHintList(const std::string& filePath) const;

 private:
  void ShowRouteHint(int level, GameMode mode);
  void ShowRopeHint(int level, GameMode mode);
};
