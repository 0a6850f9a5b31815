/*
 * Follows a dialog through two flags: Active sets isShowing and clears closing_, Hide sets
 * closing_ once, and Deactive clears both.
 */
#include "ui/DialogPanel.h"

#include "flow/GameController.h"
#include "platform/text/Localization.h"

TK_REGISTER_COMPONENT(DialogPanel) {
  t.Field("isShowing", &DialogPanel::isShowing);
  t.Op("IsShowing", &DialogPanel::IsShowing).Op("IsOpen", &DialogPanel::IsOpen);
  t.Runtime({"isShowing"});
}

void DialogPanel::Active() {
  MarkShown();
  Panel::Active();
}

void DialogPanel::Hide() {
  // BeginClose refuses a second call, so the base Hide runs once per showing.
  if (BeginClose()) Panel::Hide();
}

void DialogPanel::Deactive() {
  isShowing = false;
  closing_ = false;
  Panel::Deactive();
}

// The type's name picks the file: FinishEndlessPanel gives screens/FinishEndlessPanel.json.
std::string DialogPanel::ScreenFile() const { return "screens/" + Type().name + ".json"; }

tk::Status DialogPanel::Missing(const std::string& path) const { return tk::Error{ScreenFile(), path, "missing element"}; }

void DialogPanel::SetCanDrawPin(bool on) {
  if (GameController::Instance) GameController::Instance->canDrawPin = on;
}

std::string DialogPanel::Localized(const std::string& key) {
  tk::Localization* texts = tk::Localization::Instance();
  return texts ? texts->Get(key) : key;
}
