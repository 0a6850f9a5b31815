#include "ui/MessagePanel.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(MessagePanel) {
  t.Field("isShowing", &MessagePanel::isShowing);
  t.Op("SetUp", &MessagePanel::SetUp);
  t.Op("IsShowing", &MessagePanel::IsShowing);
}

void MessagePanel::Awake() {
  if (!Instance) Instance = this;
}

void MessagePanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MessagePanel::SetUp(std::string message, std::string title, bool overrideBack) {
  tk::Log::Debug("ui", "MessagePanel.SetUp (bare)");
}
