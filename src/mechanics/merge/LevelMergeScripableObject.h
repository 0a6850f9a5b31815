// LevelMergeScripableObject: the merge data asset (assets/data/MergeLevelData.json,
// {"datas": [{"level": 51, "width": 4, "height": 4, "data": [...], ...}, ...]}), one record per
// merge level. Loading keeps going past a bad record: it is left out (its level is then no
// merge level) and an Error naming the file and the field is returned; cells a record cannot
// show are left empty and reported too.
//
// A value; the merge level map owns the one in play. Read-only in play (Set is an authoring aid).
#pragma once
#include <string_view>
#include <vector>

#include "mechanics/merge/LevelMergeData.h"

class LevelMergeScripableObject {
 public:
  static constexpr std::string_view kPath = "data/MergeLevelData.json";

  std::vector<LevelMergeData> datas;

  // Reads the asset, replacing what was loaded; the errors and warnings, each logged.
  std::vector<tk::Error> Load(std::string_view resourcePath = kPath);
  std::vector<tk::Error> Parse(std::string_view text, std::string_view file);

  // The first record of `level`, or null; the pointer lives until the list next changes.
  const LevelMergeData* GetData(int level) const;
  int GetDataIndex(int level) const;
  // Replaces the record of the same level, or appends it; true.
  bool Set(LevelMergeData newData);
};
