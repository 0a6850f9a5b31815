/*
 * Compares the saved counters with the achievement table and switches a marker object on or off to
 * match. Markers enter a shared list on construction and leave it on destruction, which is how
 * RefreshAll finds them. The table is loaded once per marker, while the saved state is read again
 * on each refresh.
 */
#include "meta/achievements/AchievementNoticeCheck.h"

#include <algorithm>
#include <vector>

#include "meta/achievements/AchievementSave.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(AchievementNoticeCheck) {
  t.Field("noticeObj", &AchievementNoticeCheck::noticeObj).Field("dataPath", &AchievementNoticeCheck::dataPath);
  t.Op("Refresh", &AchievementNoticeCheck::Refresh);
}

namespace {
std::vector<AchievementNoticeCheck*>& Markers() {
  static std::vector<AchievementNoticeCheck*> markers;
  return markers;
}
}  // namespace

AchievementNoticeCheck::AchievementNoticeCheck() { Markers().push_back(this); }

AchievementNoticeCheck::~AchievementNoticeCheck() { std::erase(Markers(), this); }

void AchievementNoticeCheck::OnEnable() { Refresh(); }

bool AchievementNoticeCheck::AnyClaimable(const AchievementDataScripableObject& table) {
  for (const AchievementData& d : table.datas) {
    const int level = AchievementSave::Level(d.id);
    // A level equal to kTiers means all tiers are paid and has no entry in targets, so the bound
    // must be tested before the lookup.
    if (level < AchievementData::kTiers && AchievementSave::Progress(d.id) >= d.targets[size_t(level)]) return true;
  }
  return false;
}

void AchievementNoticeCheck::Refresh() {
  if (!noticeObj) return;
  if (!data_) {
    auto table = AchievementDataScripableObject::Load(dataPath);  // logged when broken
    // A broken table is kept as an empty one: nothing is claimable, the marker hides, and later
    // refreshes do not load again.
    data_ = table ? std::move(table.value()) : AchievementDataScripableObject{};
  }
  noticeObj->SetActive(AnyClaimable(*data_));
}

void AchievementNoticeCheck::RefreshAll() {
  // Walks a copy, so a marker constructed during a refresh cannot invalidate the iteration.
  for (AchievementNoticeCheck* m : std::vector<AchievementNoticeCheck*>(Markers()))
    if (m->gameObject() && m->gameObject()->activeInHierarchy()) m->Refresh();
}
