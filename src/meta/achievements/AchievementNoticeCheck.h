// AchievementNoticeCheck: a claimable marker (on the home screen's achievements button): its
// `noticeObj` is shown while any achievement's counter has reached the target of its current
// tier, also after that tier was announced.
//
// Lifetime: a component of a screen object; it checks each time its object is switched on, and
// when RefreshAll is called (the achievements panel does after closing). The table is loaded
// from `dataPath` at the first check.
#pragma once
#include <optional>
#include <string>

#include "meta/achievements/AchievementDataScripableObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

class AchievementNoticeCheck : public tk::Component {
  TK_COMPONENT(AchievementNoticeCheck, tk::Component)
 public:
  tk::Ref<tk::GameObject> noticeObj;
  std::string dataPath = std::string(AchievementDataScripableObject::kDefaultPath);

  AchievementNoticeCheck();
  ~AchievementNoticeCheck() override;

  void OnEnable() override;
  // Shows or hides noticeObj from the saved state.
  void Refresh();
  // Whether something can be claimed now, by the saved state and a table.
  static bool AnyClaimable(const AchievementDataScripableObject& table);
  // Refresh on every marker whose object is active.
  static void RefreshAll();

 private:
  std::optional<AchievementDataScripableObject> data_;
};
