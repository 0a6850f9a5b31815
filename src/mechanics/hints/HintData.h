// HintData: one level's solution path, a plain value record of the hint list. For a route level a
// step is a platform id (its index in PlatformManager::platforms); for a merge level a cell id.
// A record belongs to one mode's level (Block level 16 and Dungeon level 16 are different levels);
// a record written without a mode is the main mode's (Block). Copied freely; owned by the
// HintList that holds it.
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/TypeInfo.h"
#include "state/GameMode.h"

struct HintData {
  int level = 0;
  std::vector<int> steps;  // the solution, in order
  GameMode mode = GameMode::Block;

  // Replaces the steps with a copy of `newSteps`. Any time.
  void SetUp(const std::vector<int>& newSteps) { steps = newSteps; }
  // The step at `index`; an Error (naming the level) when the index is outside the steps.
  tk::Result<int> GetStep(int index) const;

  // Reads a record {"level": int, "mode": "Dungeon" (optional), "steps": [int...]}; `file` and
  // `field` name it in the Error.
  static tk::Result<HintData> FromJson(const tk::Json& j, std::string_view file, const std::string& field);
  tk::Json ToJson() const;
};
