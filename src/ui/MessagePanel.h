// The message dialog: a title and a text with an OK button. The title "MESSAGE" stands for the
// localized "/Common/MessageText"; any other title is shown as given. While it shows the player
// cannot act on the level.
//
// Lifetime: a panel under the registry (assets/screens/MessagePanel.json); Instance is set when
// it is created (the flow may call it before the registry starts) and again in PostInit.
#pragma once
#include "platform/core/Signal.h"
#include <string>

#include "platform/ui/Text.h"
#include "ui/DialogPanel.h"

class MessagePanel : public DialogPanel {
  TK_COMPONENT(MessagePanel, DialogPanel)
 public:
  static inline MessagePanel* Instance = nullptr;

  tk::Ref<tk::Text> messageText, titleText;

  void Awake() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~MessagePanel() override;
  tk::Status PostInit() override;

  // Opens the dialog; overrideBack keeps the back key off until the caller's SetBack.
  void SetUp(std::string message, std::string title, bool overrideBack);
  void ShowComingSoon();
  // Closing ends here: the level takes input again.
  void Deactive() override;
 private:
  // Answers the flow's requests for this screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection flowAnswers_[1];
};
