// MasterControl: the ads facade.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class MasterControl : public tk::Component {
  TK_COMPONENT(MasterControl, tk::Component)
 public:
  static inline MasterControl* Instance = nullptr;  // set on creation, cleared on destroy

  void Awake() override;
  void OnDestroy() override;

  // Asks for an interstitial with no panel to return to.
  void ShowInterstitialAd();
};
