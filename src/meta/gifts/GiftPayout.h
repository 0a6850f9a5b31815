// GiftPayout: pays one RewardData of the daily gift or the wheel. Coins fly 10 icons and gems as
// many as the amount (at most 10) from `from` to the home screen's counters; hints are added and
// announced in the message dialog; a skin opens the reward panel, which makes it owned and worn.
#pragma once
#include "meta/gifts/RewardData.h"
#include "platform/core/Ref.h"

namespace tk {
class GameObject;
}

class GiftPayout {
 public:
  // Flight targets of RewardEffect (the home screen's counters).
  static constexpr int kCoinTarget = 4;
  static constexpr int kGemTarget = 3;
  static void Pay(const RewardData& reward, tk::Ref<tk::GameObject> from, bool quick);
};
