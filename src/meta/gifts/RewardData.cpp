/*
 * Swaps an already owned skin for coins and words the label a prize carries.
 */
#include "meta/gifts/RewardData.h"

#include "state/PrefInfo.h"

RewardData RewardData::WithOwnedSkinAsCoins(const std::string& coinIcon) const {
  // The currency is tested first because amount is a skin id only for a Skin; for Gold it is a sum
  // of coins.
  if (currency != Currency::Skin || !PrefInfo::IsUnlocked(amount, 0)) return *this;
  return RewardData{kOwnedSkinCoins, Currency::Gold, coinIcon};
}

std::string RewardData::Label(const std::string& freeHero) const {
  switch (currency) {
    case Currency::Skin: return freeHero;
    case Currency::Gem: return "+" + std::to_string(amount) + "<sprite=3>";
    case Currency::Hint: return "+" + std::to_string(amount) + "<sprite=1>";
    case Currency::Gold: break;
  }
  return "+" + std::to_string(amount) + "<sprite=0>";
}
