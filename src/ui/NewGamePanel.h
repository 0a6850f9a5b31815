// The promotion of another game of ours, opened once the remote configuration names one ("NewGame",
// its store id). The skip button and the back key wait 2 s (real time) before they work.
//
// Lifetime: a panel under the registry (assets/screens/NewGamePanel.json).
#pragma once
#include <string>

#include "platform/core/Sequence.h"
#include "ui/DialogPanel.h"

class NewGamePanel : public DialogPanel {
  TK_COMPONENT(NewGamePanel, DialogPanel)
 public:
  static inline NewGamePanel* Instance = nullptr;
  static constexpr float kSkipDelay = 2.0f;
  // The store page of a game id.
  static inline const std::string kStorePrefix = "https://play.google.com/store/apps/details?id=";

  tk::Ref<tk::GameObject> skipBtn;

  tk::Status PostInit() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~NewGamePanel() override;

  void SetUp();
  // The "play" button: the promoted game's store page (when the services allow that address).
  void Open();
  // The skip button.
  void Skip();

 private:
  tk::Sequence DoActiveSkip();
};
