/*
 * Shows a titled text for three sources: direct calls, the flow's messageShown signal and the
 * notice hook of LocalNotificationManager. All of them pass through SetUp, which fills the labels,
 * shows the dialog and turns pin drawing off; Deactive turns it on again.
 */
#include "ui/MessagePanel.h"

#include "flow/FlowScreens.h"

#include "services/LocalNotificationManager.h"
#include "ui/framework/InputHolds.h"

TK_REGISTER_COMPONENT(MessagePanel) {
  t.Field("messageText", &MessagePanel::messageText).Field("titleText", &MessagePanel::titleText);
  t.Op("SetUp", &MessagePanel::SetUp).Op("ShowComingSoon", &MessagePanel::ShowComingSoon);
}

void MessagePanel::Awake() {
  if (!Instance) Instance = this;
  AnswerFlow();
  InputHolds::Add(*this, isShowing, InputHolds::Hold::Message);
}

MessagePanel::~MessagePanel() {
  if (Instance == this) {
    Instance = nullptr;
    // The hook captures this panel, so it must not outlive it. A panel that is no longer Instance
    // leaves the hook alone, as it may belong to its successor.
    LocalNotificationManager::showNotice = nullptr;
  }
  InputHolds::Remove(*this);
}

tk::Status MessagePanel::PostInit() {
  Instance = this;
  AnswerFlow();
  // A reminder that came due while the game was closed, on a desktop without a notification service.
  LocalNotificationManager::showNotice = [this](const std::string& title, const std::string& text) {
    SetUp(text, title, false);
  };
  tk::Status status = Bind("Box/Message", messageText);
  if (auto s = Bind("Box/Title", titleText); !s && status) status = s;
  return status;
}

void MessagePanel::SetUp(std::string message, std::string title, bool back) {
  if (title == "MESSAGE") title = Localized("/Common/MessageText");
  // The texts are drawn with the current language's fonts (glyph fallback covers mixed text).
  if (messageText) {
    // The label gives up its localization key before it takes literal text.
    messageText->key.clear();
    messageText->SetText(std::move(message));
  }
  if (titleText) {
    titleText->key.clear();
    titleText->SetText(std::move(title));
  }
  overrideBack = back;
  Show();
  SetCanDrawPin(false);
}

// Passing "MESSAGE" lets SetUp put in the localized title.
void MessagePanel::ShowComingSoon() { SetUp(Localized("/Common/ComingSoonText"), "MESSAGE", false); }

void MessagePanel::Deactive() {
  DialogPanel::Deactive();
  SetCanDrawPin(true);
}

void MessagePanel::AnswerFlow() {
  flowAnswers_[0] = FlowScreens::messageShown.Connect([this](const std::string& text, FlowScreens::Showing& showing) {
    if (Instance != this) return;
    SetUp(text, "MESSAGE", false);
    showing = [] { return Instance && Instance->IsShowing(); };
  });
}
