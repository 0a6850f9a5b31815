// HandTut: the tutorial hand.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class HandTut : public tk::Component {
  TK_COMPONENT(HandTut, tk::Component)
 public:
  static inline HandTut* Instance = nullptr;  // set on creation, cleared on destroy

  void Awake() override;
  void OnDestroy() override;

  // Hides the hand (the level maps, at set-up).
  void Hide();
};
