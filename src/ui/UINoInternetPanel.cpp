#include "ui/UINoInternetPanel.h"

#include "services/MasterControl.h"

TK_REGISTER_COMPONENT(UINoInternetPanel) { t.Op("SetUp", &UINoInternetPanel::SetUp); }

tk::Status UINoInternetPanel::PostInit() {
  instance = this;
  MasterControl::showNoInternet = [] {
    if (instance) instance->SetUp();
  };
  return {};
}

UINoInternetPanel::~UINoInternetPanel() {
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
