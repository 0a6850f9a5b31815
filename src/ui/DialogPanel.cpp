#include "ui/DialogPanel.h"

#include "flow/GameController.h"
#include "platform/text/Localization.h"

TK_REGISTER_COMPONENT(DialogPanel) {
  t.Field("isShowing", &DialogPanel::isShowing);
  t.Op("IsShowing", &DialogPanel::IsShowing).Op("IsOpen", &DialogPanel::IsOpen);
}

void DialogPanel::Active() {
  MarkShown();
  Panel::Active();
}

void DialogPanel::Hide() {
  if (BeginClose()) Panel::Hide();
}

void DialogPanel::Deactive() {
  isShowing = false;
  closing_ = false;
  Panel::Deactive();
}

tk::Status DialogPanel::BindObject(const std::string& path, tk::Ref<tk::GameObject>& out) {
  tk::GameObject* child = gameObject()->Find(path);
  if (!child) return Missing(path);
  out = child;
  return {};
}

tk::Status DialogPanel::Missing(const std::string& path) const {
  return tk::Error{"screens/" + Type().name + ".json", path, "missing element of the screen"};
}

void DialogPanel::SetCanDrawPin(bool on) {
  if (GameController::Instance) GameController::Instance->canDrawPin = on;
}

std::string DialogPanel::Localized(const std::string& key) {
  tk::Localization* texts = tk::Localization::Instance();
  return texts ? texts->Get(key) : key;
}
