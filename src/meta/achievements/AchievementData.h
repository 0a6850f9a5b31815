// AchievementData: one achievement of the table in assets/data/Achievements.json: its counter's
// ten tiers (the counter value that completes each one, ascending) and the reward of each tier.
// A plain value, copied freely; the table (AchievementDataScripableObject) owns the loaded ones.
#pragma once
#include <array>
#include <string>

struct AchievementData {
  static constexpr int kTiers = 10;
  // Rewards above this are paid in coins, the others in gems.
  static constexpr int kGemRewardMax = 10;

  int id = 0;              // its position in the table
  std::string title;       // used when the texts have no title; "{0}" stands for the target
  std::array<int, kTiers> rewards{};
  std::array<int, kTiers> targets{};
  std::string icon;        // an art path

  // How many tiers a counter value completes (0..kTiers): targets met exactly count as reached.
  int TiersReached(int progress) const;
  // Whether a reward is paid in coins (above kGemRewardMax) rather than gems.
  static bool IsCoinReward(int reward) { return reward > kGemRewardMax; }
  // The reward as shown: the amount and the inline coin (0) or gem (3) glyph.
  static std::string RewardText(int reward);
};
