// The IQ rewind count-down after a loss: the level number inside its block of ten counts down
// from the lost level to the level the mode rewound to, shrinking on every step and quicker each
// time, then bounces, settles and closes itself.
//
// Lifetime: a panel under the registry (assets/screens/LevelRewindPanel.json); Instance is set
// when it is created (the flow may call it before the registry starts) and again in PostInit. The
// count-down is a sequence of this panel: it runs on game time and stops if the panel is switched
// off.
#pragma once
#include "platform/core/Signal.h"
#include <string>

#include "platform/core/Sequence.h"
#include "platform/ui/Text.h"
#include "ui/DialogPanel.h"

class LevelRewindPanel : public DialogPanel {
  TK_COMPONENT(LevelRewindPanel, DialogPanel)
 public:
  static inline LevelRewindPanel* Instance = nullptr;
  static constexpr float kShrinkPerSecond = 28;  // font points per second while a number shows
  static constexpr float kFirstStep = 0.8f;      // seconds the first number shows
  static constexpr float kStepShortening = 0.1f;

  tk::Ref<tk::Text> levelText;
  std::string rewindSFX = "sounds/teleport2";  // a clip reference of the sound table

  void Awake() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~LevelRewindPanel() override;
  tk::Status PostInit() override;

  // Opens the count-down from level `currentLevel` to `newLevel` (both numbers of the IQ mode).
  void SetUp(int currentLevel, int newLevel);

 private:
  tk::Sequence DoRewind(int from, int to);
 private:
  // Answers the flow's requests for this screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection flowAnswers_[1];
};
