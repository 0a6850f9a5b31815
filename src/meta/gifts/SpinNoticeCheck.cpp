/*
 * Keeps a list of the living badges, from constructor to destructor, so that RefreshAll can update
 * the visible ones when the free spin's state may have changed.
 */
#include "meta/gifts/SpinNoticeCheck.h"

#include <algorithm>
#include <vector>

#include "meta/gifts/SpinPanel.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(SpinNoticeCheck) {
  t.Field("noticeObj", &SpinNoticeCheck::noticeObj);
  t.Op("Refresh", &SpinNoticeCheck::Refresh).Op("Open", &SpinNoticeCheck::Open);
}

namespace {
std::vector<SpinNoticeCheck*>& Badges() {
  static std::vector<SpinNoticeCheck*> badges;
  return badges;
}
}  // namespace

SpinNoticeCheck::SpinNoticeCheck() { Badges().push_back(this); }
SpinNoticeCheck::~SpinNoticeCheck() { std::erase(Badges(), this); }

void SpinNoticeCheck::OnEnable() { Refresh(); }

void SpinNoticeCheck::Refresh() {
  if (noticeObj) noticeObj->SetActive(SpinPanel::FreeSpinDue());
}

void SpinNoticeCheck::RefreshAll() {
  // Hidden badges are skipped, as OnEnable refreshes them when they show again. The loop runs on a
  // copy, so its iterators survive changes to the list.
  for (SpinNoticeCheck* b : std::vector<SpinNoticeCheck*>(Badges()))
    if (b->gameObject() && b->gameObject()->activeInHierarchy()) b->Refresh();
}

void SpinNoticeCheck::Open() {
  if (SpinPanel::Instance) SpinPanel::Instance->SetUp();
}
