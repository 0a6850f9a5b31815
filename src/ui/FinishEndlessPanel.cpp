#include "ui/FinishEndlessPanel.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(FinishEndlessPanel) {
  t.Field("isShowing", &FinishEndlessPanel::isShowing);
  t.Op("SetUp", &FinishEndlessPanel::SetUp);
  t.Op("IsShowing", &FinishEndlessPanel::IsShowing);
}

void FinishEndlessPanel::Awake() {
  if (!Instance) Instance = this;
}

void FinishEndlessPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FinishEndlessPanel::SetUp(std::string message) {
  tk::Log::Debug("ui", "FinishEndlessPanel.SetUp (bare)");
}
