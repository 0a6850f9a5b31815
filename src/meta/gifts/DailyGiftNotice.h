// DailyGiftNotice: the badge on the home screen's gift button, shown whenever it becomes visible
// while a daily gift can be claimed (DailyRewardPanel::ClaimOpen).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

class DailyGiftNotice : public tk::Component {
  TK_COMPONENT(DailyGiftNotice, tk::Component)
 public:
  DailyGiftNotice();
  ~DailyGiftNotice() override;
  tk::Ref<tk::GameObject> noticeObj;

  void OnEnable() override;
  void Refresh();
  // The button it sits on: opens its screen (which refuses while the home screen is busy).
  void Open();
  // Refreshes every badge that is on screen (after a claim).
  static void RefreshAll();
};
