// AchievementDataScripableObject: the table of achievements (assets/data/Achievements.json), in
// id order. Loaded once by whoever shows achievements (the panel, the home marker) and kept by
// value; Get is callable at any time and answers null outside the table.
//
// File: {"achievements": [{"id": 0, "title": "...", "icon": "art/...", "targets": [10 ints,
// ascending, >= 1], "rewards": [10 ints, >= 1]}, ...]}; each id equals its position.
#pragma once
#include <string_view>
#include <vector>

#include "meta/achievements/AchievementData.h"
#include "platform/core/Result.h"

class AchievementDataScripableObject {
 public:
  static constexpr std::string_view kDefaultPath = "data/Achievements.json";

  std::vector<AchievementData> datas;

  // Reads a table from the assets; an Error (logged with the file and the field) when the file
  // is missing or any entry breaks the rules above. Nothing is kept from a broken table.
  static tk::Result<AchievementDataScripableObject> Load(std::string_view path = kDefaultPath);
  static tk::Result<AchievementDataScripableObject> Parse(std::string_view json, std::string_view file);

  // Entry i, or null when i is outside the table.
  const AchievementData* Get(int i) const;
  int Count() const { return int(datas.size()); }
};
