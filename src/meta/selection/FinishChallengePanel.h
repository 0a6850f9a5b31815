// FinishChallengePanel: the celebration when the last playable level of an extra mode is won,
// with the way back to the normal levels. Opened by the level controller. Panel under the
// PanelManager; Instance set in PostInit; lives for the whole run.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/sound/SFX.h"
#include "state/GameMode.h"
#include "ui/framework/Panel.h"

class FinishChallengePanel : public Panel {
  TK_COMPONENT(FinishChallengePanel, Panel)
 public:
  static inline FinishChallengePanel* Instance = nullptr;
  ~FinishChallengePanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<tk::Text> modeText;    // "ModeText"
  tk::Ref<tk::Text> playText;    // "PlayButton/Text"
  tk::Ref<tk::Image> previewImg;  // "Preview"
  std::vector<std::string> previewSprites;  // by mode - 1
  SFX clip = SFX::win1;

  tk::Status PostInit() override;
  void OnDestroy() override;
  // Opens the panel for the finished mode.
  void SetUp(GameMode mode);
  // Whether the panel is on screen (the developer skip waits for it).
  bool IsShowing() const;
  // The play button and the back key: close and set up the Block level to play.
  void PlayNormal();
  void OnBack() override { PlayNormal(); }
  // The play button's text: the "play normal mode" line and the level to play.
  static std::string PlayLine();
};
