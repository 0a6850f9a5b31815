/*
 * Reads and writes achievement state through PrefInfo and the open preference store, checking for
 * a store on each call. Levels are clamped both when read and when written, so a caller only has
 * to rule out kTiers before using one as a tier index.
 */
#include "meta/achievements/AchievementSave.h"

#include <algorithm>

#include "meta/achievements/AchievementData.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

int AchievementSave::Progress(int id) {
  if (!tk::PreferenceStore::Current()) return 0;
  return std::max(0, PrefInfo::GetAchivementProgress(id));
}

int AchievementSave::Level(int id) {
  if (!tk::PreferenceStore::Current()) return 0;
  return std::clamp(PrefInfo::GetAchivementLevel(id), 0, AchievementData::kTiers);
}

void AchievementSave::SetLevel(int id, int level) {
  if (!tk::PreferenceStore::Current()) return;
  PrefInfo::SetAchivementLevel(id, std::clamp(level, 0, AchievementData::kTiers));
}

bool AchievementSave::Announced(int id, int tier) {
  auto* store = tk::PreferenceStore::Current();
  // An unset key counts as not announced, and so does having no store.
  return store && store->GetInt(PrefInfo::AchievementNoticeKey(id, tier), 0) != 0;
}

void AchievementSave::SetAnnounced(int id, int tier) {
  if (auto* store = tk::PreferenceStore::Current()) store->SetInt(PrefInfo::AchievementNoticeKey(id, tier), 1);
}
