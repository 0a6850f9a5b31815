// LandData: one land of the island: the house pictures by level, the gem prices (index 0 opens
// the land, index L + 1 upgrades a house of level L) and the coins a house of each level makes
// in four hours. LandDataList: the lands by id, read from assets/data/Lands.json
// (docs/meta-data.md).
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

struct LandData {
  static constexpr int kLevels = 4;  // house levels 0..3
  std::string name;                  // a text key
  std::vector<std::string> sprites;  // the house at each level
  std::array<int, kLevels> buildPrices{3, 5, 10, 20};
  std::array<int, kLevels> coinGens{20, 25, 30, 35};
};

class LandDataList {
 public:
  static constexpr std::string_view kPath = "data/Lands.json";
  std::vector<LandData> datas;

  // A broken file is an Error naming the file and the field. A land whose price or production
  // list is missing or wrong is logged with its field and keeps the new-land values
  // (3, 5, 10, 20 gems; 20, 25, 30, 35 coins), so no land is lost.
  static tk::Result<LandDataList> Load(std::string_view path = kPath);
  static tk::Result<LandDataList> Parse(std::string_view json, std::string_view file);
  const LandData* Get(int id) const;
  int Count() const { return int(datas.size()); }
};
