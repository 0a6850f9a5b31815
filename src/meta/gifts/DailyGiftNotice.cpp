/*
 * Keeps a list of the living badges, joined in the constructor and left in the destructor, so that
 * RefreshAll can reach them without searching the scene.
 */
#include "meta/gifts/DailyGiftNotice.h"

#include <algorithm>
#include <vector>

#include "meta/gifts/DailyRewardPanel.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(DailyGiftNotice) {
  t.Field("noticeObj", &DailyGiftNotice::noticeObj);
  t.Op("Refresh", &DailyGiftNotice::Refresh).Op("Open", &DailyGiftNotice::Open);
}

namespace {
std::vector<DailyGiftNotice*>& Badges() {
  static std::vector<DailyGiftNotice*> badges;
  return badges;
}
}  // namespace

DailyGiftNotice::DailyGiftNotice() { Badges().push_back(this); }
DailyGiftNotice::~DailyGiftNotice() { std::erase(Badges(), this); }

void DailyGiftNotice::OnEnable() { Refresh(); }

void DailyGiftNotice::Refresh() {
  if (noticeObj) noticeObj->SetActive(DailyRewardPanel::ClaimOpen());
}

void DailyGiftNotice::RefreshAll() {
  // Walks a copy, so a badge added during a Refresh cannot invalidate the loop. Hidden badges are
  // skipped because OnEnable refreshes them when they appear.
  for (DailyGiftNotice* b : std::vector<DailyGiftNotice*>(Badges()))
    if (b->gameObject() && b->gameObject()->activeInHierarchy()) b->Refresh();
}

void DailyGiftNotice::Open() {
  if (DailyRewardPanel::Instance) DailyRewardPanel::Instance->SetUp();
}
