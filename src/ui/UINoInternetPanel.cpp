/*
 * Ties the notice to its service hook and to an input hold for as long as the panel exists, and
 * stops pin drawing from SetUp until Deactive.
 */
#include "ui/UINoInternetPanel.h"

#include "services/MasterControl.h"
#include "ui/framework/InputHolds.h"

TK_REGISTER_COMPONENT(UINoInternetPanel) { t.Op("SetUp", &UINoInternetPanel::SetUp); }

tk::Status UINoInternetPanel::PostInit() {
  instance = this;
  InputHolds::Add(*this, isShowing, InputHolds::Hold::NoInternet);
  MasterControl::showNoInternet = [] {
    if (instance) instance->SetUp();
  };
  return {};
}

UINoInternetPanel::~UINoInternetPanel() {
  InputHolds::Remove(*this);
  // The hold belongs to this object and is removed regardless; the shared hook is cleared only by
  // the panel that owns it.
  if (instance != this) return;
  instance = nullptr;
  MasterControl::showNoInternet = nullptr;
}

void UINoInternetPanel::SetUp() {
  Show();
  SetCanDrawPin(false);
}

void UINoInternetPanel::Deactive() {
  DialogPanel::Deactive();
  SetCanDrawPin(true);
}
