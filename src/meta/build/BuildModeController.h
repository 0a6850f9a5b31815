// BuildModeController: build mode.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class BuildModeController : public tk::Component {
  TK_COMPONENT(BuildModeController, tk::Component)
 public:
  static inline BuildModeController* Instance = nullptr;  // set on creation, cleared on destroy
  ~BuildModeController() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  void Awake() override;
  void OnDestroy() override;

  // Called once by the level controller when it is created.
  void Init();
  // Whether build mode can be entered. Its screens are not built yet, so it answers false and
  // its entries (the home screen's castle button, the win screen's castle button and its hand)
  // stay hidden: a player is never sent into an island that is not there.
  static bool CanOpen() { return false; }
};
