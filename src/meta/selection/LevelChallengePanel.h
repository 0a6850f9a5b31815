// LevelChallengePanel: the level grid of one extra mode (Dungeon, Dig, ...), or its lock notice
// while the mode has no playable level. Opened by the home screen's mode buttons. Panel under
// the PanelManager; Instance set in PostInit; lives for the whole run.
#pragma once
#include "platform/core/Signal.h"
#include <string>
#include <vector>

#include "meta/selection/LevelGrid.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/Panel.h"

class LevelChallengePanel : public Panel {
  TK_COMPONENT(LevelChallengePanel, Panel)
 public:
  static inline LevelChallengePanel* Instance = nullptr;
  ~LevelChallengePanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<LevelGrid> grid;                   // "Unlock/Grid"
  GameMode currentMode = GameMode::Dungeon;
  bool isUnlocked = false;
  tk::Ref<tk::Text> modeNameText;            // "ModeName"
  tk::Ref<tk::Text> lockText;                // "Lock/LockText"
  tk::Ref<tk::Text> normalLevelText;         // "Lock/NormalLevelText"
  tk::Ref<tk::GameObject> unlockObj;         // "Unlock"
  tk::Ref<tk::GameObject> lockObj;           // "Lock"
  std::vector<std::string> modeSprites;         // by mode - 1
  std::vector<std::string> modeDisableSprites;  // by mode - 1
  tk::Ref<tk::Image> modePreviewImg;         // "Preview"

  tk::Status PostInit() override;
  void OnDestroy() override;
  // Opens the panel for an extra mode (nothing while the home screen is busy).
  void SetUp(GameMode mode);
  void Close() override;
  // A press on open level index k: closes and starts level k + 1 of the mode.
  void OnSelected(int k);
  // The lock notice's button: closes and starts the Block level to play.
  void PlayNormalLevel();
  void Next() { if (grid && isUnlocked) grid->Next(); }
  void Previous() { if (grid && isUnlocked) grid->Previous(); }
 private:
  // Answers the flow's requests for this screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection flowAnswers_[1];
};
