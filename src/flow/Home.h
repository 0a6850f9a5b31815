// Home: the home screen.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class Home : public tk::Component {
  TK_COMPONENT(Home, tk::Component)
 public:
  static inline Home* Instance = nullptr;  // set on creation, cleared on destroy

  bool isStarted = false;  // Busy latch: a level is starting or a menu opened from the home screen is open.

  void Awake() override;
  void OnDestroy() override;

  // Sets the screen up (progress line, buttons) and clears isStarted.
  void SetUp();
  // Shows the screen.
  void Active();
  // Hides the screen.
  void Hide();
  // Deactivates the screen.
  void Deactive();
};
