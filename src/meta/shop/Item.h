// Item: one entry of the skin catalogue (assets/data/ItemList.json). `id` is the entry's index in
// its list and also the hero skin's name in the skeleton (decimal). A price of 1 means the item is
// unlocked by watching a rewarded ad; prices from 2 up are paid in coins. Plain value; copied freely.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Result.h"

struct Item {
  static constexpr int kAdPrice = 1;       // the price that means "watch a rewarded ad"
  static constexpr int kCoinCaption = 10;  // prices above this show "<price><sprite=0>"

  int id = 0;
  int type = 0;              // 0: hero skin
  bool isFree = false;       // obtained by playing, not sold
  int price = 0;             // coins; kAdPrice: a rewarded ad
  std::string icon;          // art path shown when owned
  std::string disableIcon;   // art path shown when not owned
  std::string name;          // a localization key ("/Shop/Skin3")
  bool isActive = true;      // false: this entry and the later ones are not on sale yet
  bool isSpin = false;       // obtained from the spin wheel
  bool isDailyGift = false;  // obtained from the daily gift
  bool valid = true;         // false when its entry in the file was bad (never shown)

  // Reads entry `index` of a list (`field` is its path in the file, "skinList[3]"). An entry that
  // is not an object, or a field of the wrong type or out of range, is an Error naming the file
  // and the field; fields left out keep their defaults.
  static tk::Result<Item> FromJson(const nlohmann::json& entry, int index, int type, std::string_view file,
                                   const std::string& field);
  // Whether a card of this item, while not owned, wears the ad mark (sold for kCoinCaption or less).
  bool ShowsAdIcon() const { return !isDailyGift && !isSpin && price <= kCoinCaption; }
};
