// RewardData: one prize of the daily gift or the wheel: a currency and an amount (for a skin, the
// amount is the skin id) with the icon drawn on its card or slice.
#pragma once
#include <string>

enum class Currency { Gold = 0, Gem = 1, Hint = 2, Skin = 3 };

struct RewardData {
  int amount = 0;
  Currency currency = Currency::Gold;
  std::string icon;

  // The coins an owned skin turns into.
  static constexpr int kOwnedSkinCoins = 1000;
  // Gold 1000 with `coinIcon` in place of a skin the player already owns; any other entry as it is.
  RewardData WithOwnedSkinAsCoins(const std::string& coinIcon) const;
  // "+500<sprite=0>" for currencies, `freeHero` for a skin.
  std::string Label(const std::string& freeHero) const;
};
