// SpinNoticeCheck: the badge on the home screen's wheel button, shown whenever it becomes visible
// while the free spin is due (SpinPanel::FreeSpinDue).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

class SpinNoticeCheck : public tk::Component {
  TK_COMPONENT(SpinNoticeCheck, tk::Component)
 public:
  SpinNoticeCheck();
  ~SpinNoticeCheck() override;
  tk::Ref<tk::GameObject> noticeObj;

  void OnEnable() override;
  void Refresh();
  // The button it sits on: opens its screen (which refuses while the home screen is busy).
  void Open();
  static void RefreshAll();
};
