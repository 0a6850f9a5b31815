// HintList: the hint records of the game, a data asset (assets/data/HintList.json,
// {"data": [{"level": 3, "mode": "Dungeon", "steps": [0, 2, 1]}, ...]}), one record per level of a
// mode (no "mode": the main mode, Block). Loading keeps
// going past a bad record: that record is left out and an Error naming the file and the field is
// logged and returned, so the levels with good records still have their hints.
//
// Lifetime: a value; HintManager owns the one in play. Read-only in play; the recording mode
// changes it in memory (ToJson writes it back out in the asset's format). Main thread only.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "mechanics/hints/HintData.h"
#include "platform/core/Result.h"

class HintList {
 public:
  static constexpr std::string_view kPath = "data/HintList.json";

  std::vector<HintData> data;  // empty on construction

  // Reads an asset file, replacing what was loaded. A file that does not read or parse leaves the
  // list empty and returns that one Error.
  std::vector<tk::Error> Load(std::string_view resourcePath = kPath);
  // Parses asset text (`file` names it in the errors), replacing what was loaded.
  std::vector<tk::Error> Parse(std::string_view text, std::string_view file);

  // The first record of `level` in `mode`, or null. The pointer lives until the list next changes.
  const HintData* Get(int level, GameMode mode) const;
  // Replaces the record of the same level and mode in place (same position), or appends `hintData`.
  void AddHint(HintData hintData);

  // The list in the asset's format.
  tk::Json ToJson() const;
};
