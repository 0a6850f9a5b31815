#include "services/MasterControl.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(MasterControl) {
  t.Op("ShowInterstitialAd", &MasterControl::ShowInterstitialAd);
}

void MasterControl::Awake() {
  if (!Instance) Instance = this;
}

void MasterControl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MasterControl::ShowInterstitialAd() {
  tk::Log::Debug("services", "MasterControl.ShowInterstitialAd (bare)");
}
