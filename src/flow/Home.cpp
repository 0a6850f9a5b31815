/*
 * Keeps the first Home awoken as the shared instance and exposes the four screen operations, which
 * write a debug line and change nothing.
 */
#include "flow/Home.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(Home) {
  t.Field("isStarted", &Home::isStarted);
  t.Op("SetUp", &Home::SetUp);
  t.Op("Active", &Home::Active);
  t.Op("Hide", &Home::Hide);
  t.Op("Deactive", &Home::Deactive);
}

void Home::Awake() {
  if (!Instance) Instance = this;
}

void Home::OnDestroy() {
  // A second Home leaves the registration of the first alone.
  if (Instance == this) Instance = nullptr;
}

void Home::SetUp() {
  tk::Log::Debug("flow", "Home.SetUp (bare)");
}

void Home::Active() {
  tk::Log::Debug("flow", "Home.Active (bare)");
}

void Home::Hide() {
  tk::Log::Debug("flow", "Home.Hide (bare)");
}

void Home::Deactive() {
  tk::Log::Debug("flow", "Home.Deactive (bare)");
}
