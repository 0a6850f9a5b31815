// RandomLevelPanel: the random-level offer shown after the last Block level.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class RandomLevelPanel : public tk::Component {
  TK_COMPONENT(RandomLevelPanel, tk::Component)
 public:
  static inline RandomLevelPanel* Instance = nullptr;  // set on creation, cleared on destroy

  bool isShowing = false;  // Never set by the bare panel; a test or script may set it to hold a wait.

  void Awake() override;
  void OnDestroy() override;

  // Opens the panel.
  void SetUp();
  // Whether the panel is on screen; stays false while bare, so waits on it end at once.
  bool IsShowing() const { return isShowing; }
};
