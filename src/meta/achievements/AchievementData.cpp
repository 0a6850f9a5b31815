/*
 * Counts reached tiers and words rewards; counting stops at the first unmet target, so targets
 * must ascend.
 */
#include "meta/achievements/AchievementData.h"

int AchievementData::TiersReached(int progress) const {
  int n = 0;
  while (n < kTiers && progress >= targets[n]) ++n;
  return n;
}

std::string AchievementData::RewardText(int reward) {
  return std::to_string(reward) + " <sprite=" + (IsCoinReward(reward) ? "0" : "3") + ">";
}
