/*
 * Registers the first controller started and passes SetUp on to a home screen, which is set up
 * before it is shown.
 */
#include "flow/MenuController.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(MenuController) {
  t.Field("home", &MenuController::home);
  t.Op("SetUp", &MenuController::SetUp);
}

void MenuController::Start() {
  if (!Instance) Instance = this;
}

void MenuController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MenuController::SetUp() {
  Home* screen = home ? home.get() : Home::Instance;
  tk::Log::Debug("flow", "MenuController.SetUp (bare)");
  // With no home screen at all, only the log line remains.
  if (!screen) return;
  screen->SetUp();
  screen->Active();
}
