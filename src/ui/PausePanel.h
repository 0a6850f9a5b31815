// The pause menu of a level: chapter and level line, resume, retry, the level menu, home and the
// settings. The game is frozen (time scale 0) while it shows; its own animations run on real time.
//
// Lifetime: a panel under the registry (assets/screens/PausePanel.json).
#pragma once
#include "platform/core/Signal.h"
#include "platform/ui/Text.h"
#include "ui/DialogPanel.h"

class PausePanel : public DialogPanel {
  TK_COMPONENT(PausePanel, DialogPanel)
 public:
  static inline PausePanel* Instance = nullptr;

  tk::Ref<tk::Text> levelText;

  tk::Status PostInit() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~PausePanel() override;

  // Opens the menu for the level controller's current level and freezes the game.
  void SetUp();
  // Unfreezes the game (the time scale it had before) and closes.
  void Hide() override;

  // Buttons; each acts once while the menu is open.
  void BackHome();
  void SelectLevel();
  void Retry();
  // Opens the settings dialog over the menu (the menu stays open, the game frozen).
  void Setting();
  void Resume();

  // "Chapter c-Level n" for a level number, in the current language.
  static std::string LevelLine(int level);

 private:
  float savedTimeScale_ = 1;
  bool frozen_ = false;
 private:
  // Answers the flow's requests for this screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection flowAnswers_[1];
};
