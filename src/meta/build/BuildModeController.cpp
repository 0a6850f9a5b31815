#include "meta/build/BuildModeController.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(BuildModeController) {
  t.Op("Init", &BuildModeController::Init);
}

void BuildModeController::Awake() {
  if (!Instance) Instance = this;
}

void BuildModeController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BuildModeController::Init() {
  tk::Log::Debug("build", "BuildModeController.Init (bare)");
}
