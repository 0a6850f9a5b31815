/*
 * Opens the dialog unless it already shows, and passes a confirmation on only while the dialog is
 * open and no earlier quit request is pending.
 */
#include "ui/QuitPanel.h"

#include "platform/app/AppInfo.h"
#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(QuitPanel) { t.Op("SetUp", &QuitPanel::SetUp).Op("Quit", &QuitPanel::Quit); }

tk::Status QuitPanel::PostInit() {
  Instance = this;
  return {};
}

QuitPanel::~QuitPanel() {
  if (Instance == this) Instance = nullptr;
}

void QuitPanel::SetUp() {
  if (!IsShowing()) Show();
}

void QuitPanel::Quit() {
  if (!IsOpen() || tk::AppInfo::QuitRequested()) return;
  tk::Log::Info("ui", "quit confirmed");
  tk::AppInfo::RequestQuit();
}
