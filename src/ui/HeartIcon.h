// HeartIcon: a heart display on a screen. Lives never run out, so it always shows the unlimited
// state ("Lives" with the unlimited icon), or hides itself entirely when willHideWhenUnlimited is
// set. Lives with its screen; subscribes to the heart notifications on start (its connections
// end with it).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

class HeartIcon : public tk::Component {
  TK_COMPONENT(HeartIcon, tk::Component)
 public:
  static constexpr const char* kLivesText = "<size=34>Lives</size>";
  tk::Ref<tk::Text> amountText, timeText;
  tk::Ref<tk::GameObject> timePanel, unlimitedIcon, moreIcon;
  tk::Event onClick;                   // bound in the scene
  bool isActive = false;               // the display is enabled
  bool willHideWhenUnlimited = false;  // hide the whole display, lives being unlimited

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Heart count changed: shows the unlimited state (or hides the display).
  void OnUpdate(int totalHeart);
  // Time to the next heart, in seconds; only shown when more than 5 lives are allowed.
  void OnUpdateTime(double span);
  // Runs the scene-bound action.
  void OnClick();

 private:
  void ShowUnlimited();
  tk::Connection heartsChanged_, timeChanged_;
};
