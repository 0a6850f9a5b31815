// RewardTable: a list of prizes read from a data file (assets/data/DailyRewards.json, the seven
// days of the daily gift; assets/data/SpinRewards.json, the eight slices of the wheel).
// docs/meta-data.md describes the form. A broken file is an Error naming the file and the
// field; an entry of an unknown currency or a bad amount is logged with its field and paid as
// 100 coins, so a table keeps its length and the player still gets something.
#pragma once
#include <string_view>
#include <vector>

#include "meta/gifts/RewardData.h"
#include "platform/core/Result.h"

class RewardTable {
 public:
  std::vector<RewardData> rewards;

  static tk::Result<RewardTable> Load(std::string_view path);
  static tk::Result<RewardTable> Parse(std::string_view json, std::string_view file);
};
