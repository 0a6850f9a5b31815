#include "ui/RatePanel.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(RatePanel) {
  t.Field("isShowing", &RatePanel::isShowing);
  t.Op("SetUp", &RatePanel::SetUp);
  t.Op("IsShowing", &RatePanel::IsShowing);
}

void RatePanel::Awake() {
  if (!Instance) Instance = this;
}

void RatePanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RatePanel::SetUp() {
  tk::Log::Debug("ui", "RatePanel.SetUp (bare)");
}
