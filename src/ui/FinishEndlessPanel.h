// The end of the available levels: an authored "new levels are coming" notice with an OK button.
//
// Lifetime: a panel under the registry (assets/screens/FinishEndlessPanel.json); Instance is set
// when it is created (the flow may call it before the registry starts) and again in PostInit.
#pragma once
#include "platform/core/Signal.h"
#include <string>

#include "ui/DialogPanel.h"

class FinishEndlessPanel : public DialogPanel {
  TK_COMPONENT(FinishEndlessPanel, DialogPanel)
 public:
  static inline FinishEndlessPanel* Instance = nullptr;

  void Awake() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~FinishEndlessPanel() override;
  tk::Status PostInit() override;

  // Opens the notice; the text is authored, `message` is not shown.
  void SetUp(std::string message);
 private:
  // Answers the flow's requests for this screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection flowAnswers_[2];
};
