#include "services/MasterAdsController.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(MasterAdsController) {
  t.Field("countGame", &MasterAdsController::countGame);
  t.Runtime({"countGame"});
}

void MasterAdsController::Awake() {
  if (!Instance) Instance = this;
}

void MasterAdsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
