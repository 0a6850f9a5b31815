// AchievementSave: the saved state of the achievements read safely. The counters and claimed
// tiers live under PrefInfo's keys; a value that is not a number or is out of range (a damaged
// or hand-edited save) reads as the nearest valid one: progress never below 0, the claimed tiers
// kept to 0..10. Static only; each call reads or writes the current store at once and does
// nothing (reads 0) while no store is open.
#pragma once

class AchievementSave {
 public:
  AchievementSave() = delete;

  static int Progress(int id);
  // Tiers already claimed, 0..AchievementData::kTiers.
  static int Level(int id);
  static void SetLevel(int id, int level);
  // Whether reaching `tier` was announced, and marking it so.
  static bool Announced(int id, int tier);
  static void SetAnnounced(int id, int tier);
};
