// MasterAdsController: the ad scheduler.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class MasterAdsController : public tk::Component {
  TK_COMPONENT(MasterAdsController, tk::Component)
 public:
  static inline MasterAdsController* Instance = nullptr;  // set on creation, cleared on destroy
  ~MasterAdsController() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  int countGame = 0;  // Levels started since the last interstitial; the level controller adds 1 per set-up.

  void Awake() override;
  void OnDestroy() override;

};
