// HintManager: the hint service.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "state/GameMode.h"

class HintManager : public tk::Component {
  TK_COMPONENT(HintManager, tk::Component)
 public:
  static inline HintManager* Instance = nullptr;  // set on creation, cleared on destroy

  void Awake() override;
  void OnDestroy() override;

  // Forgets the hint state (the level controller, at set-up).
  void Clear();
  // Shows the hint of a level.
  void ShowHint(int level, GameMode mode);
  // Called when a level is won.
  void FinalizeHint();
  // Registers the hint of the level being set up.
  void RegisterNewHint(int level);
};
