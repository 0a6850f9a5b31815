/*
 * Gives the home screen its one-time binding at start, then refreshes and shows it whenever SetUp
 * is called.
 */
#include "ui/home/MenuController.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(MenuController) {
  t.Field("home", &MenuController::home);
  t.Op("SetUp", &MenuController::SetUp);
}

void MenuController::Start() {
  if (!Instance) Instance = this;
  // A reference from the scene file wins, then the current Home::Instance, and only then a search
  // of the scene.
  if (!home) home = Home::Instance ? Home::Instance : scene()->FindFirst<Home>();
  if (!home) {
    tk::Log::Warn("home", gameObject()->Path() + ": no home screen to own");
    return;
  }
  if (tk::Status s = home->PostInit(); !s) tk::Log::Error("home", s.error().ToString());
}

void MenuController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MenuController::SetUp() {
  Home* screen = home ? home.get() : Home::Instance;
  if (!screen) return;
  screen->SetUp();
  screen->Active();
}
