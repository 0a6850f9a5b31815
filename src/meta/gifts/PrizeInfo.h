// PrizeInfo: the prize in one crate of the crate room. For Cash, `id` is the number of coins;
// prizes of the other types are shown but pay nothing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

enum class PrizeType { Cash = 0, Hat = 1, Skin = 2, Armor = 3, Medkit = 4 };

struct PrizeInfo {
  PrizeType type = PrizeType::Cash;
  int id = 0;
  std::string icon;

  // Reads {"prizes": [{"type": "Cash", "id": 50, "icon": ...}, ...]}: a broken file is an Error
  // naming the file and the field; an entry of an unknown type or a negative id is logged and
  // becomes 50 coins.
  static tk::Result<std::vector<PrizeInfo>> Load(std::string_view path);
  static tk::Result<std::vector<PrizeInfo>> Parse(std::string_view json, std::string_view file);
};
