// RandomLevelPanel: the offer of random levels once the last Block level is won. Opened by the
// level controller. Panel under the PanelManager; Instance set in PostInit; lives for the run.
#pragma once
#include "platform/core/Signal.h"
#include "ui/framework/Panel.h"

class RandomLevelPanel : public Panel {
  TK_COMPONENT(RandomLevelPanel, Panel)
 public:
  static inline RandomLevelPanel* Instance = nullptr;
  ~RandomLevelPanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Status PostInit() override;
  void OnDestroy() override;
  // Opens the panel.
  void SetUp();
  bool IsShowing() const;
  // Starts a random Block level (Controller::PickRandomLevel), marks random play on the level
  // controller and closes.
  void PlayRandom();
  // The draw itself: 30 ... count - 1; with count 30 or less, 1 ... count - 1 (1 for one level).
  static int PickLevel(int count);
 private:
  // Answers the flow's requests for this screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection flowAnswers_[1];
};
