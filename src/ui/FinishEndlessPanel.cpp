/*
 * Claims Instance in Awake or PostInit and connects two flow signals: one opens the notice, the
 * other asks whether it is on screen.
 */
#include "ui/FinishEndlessPanel.h"

#include "flow/FlowScreens.h"

TK_REGISTER_COMPONENT(FinishEndlessPanel) { t.Op("SetUp", &FinishEndlessPanel::SetUp); }

void FinishEndlessPanel::Awake() {
  if (!Instance) Instance = this;
  AnswerFlow();
}

FinishEndlessPanel::~FinishEndlessPanel() {
  if (Instance == this) Instance = nullptr;
}

tk::Status FinishEndlessPanel::PostInit() {
  Instance = this;
  AnswerFlow();
  return {};
}

void FinishEndlessPanel::SetUp(std::string) { Show(); }

void FinishEndlessPanel::AnswerFlow() {
  flowAnswers_[0] = FlowScreens::endOfContent.Connect([this](const std::string& text) {
    if (Instance == this) SetUp(text);
  });
  flowAnswers_[1] = FlowScreens::endScreenShowing.Connect([this](bool& up) {
    // Combines with the flag passed in, so a true set by another listener survives.
    if (Instance == this) up = up || IsShowing();
  });
}
