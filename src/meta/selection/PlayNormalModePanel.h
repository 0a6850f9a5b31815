// PlayNormalModePanel: after a build action, the way from build mode back to the normal levels.
// Panel under the PanelManager; Instance set in PostInit; lives for the whole run.
#pragma once
#include "ui/framework/Panel.h"

class PlayNormalModePanel : public Panel {
  TK_COMPONENT(PlayNormalModePanel, Panel)
 public:
  static inline PlayNormalModePanel* Instance = nullptr;
  ~PlayNormalModePanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  // Build mode's heads-up and build panel, switched off on the way out (optional).
  tk::Ref<tk::GameObject> buildHud, buildPanel;

  tk::Status PostInit() override;
  void OnDestroy() override;
  void SetUp() { Show(); }
  // Leaves build mode, closes, and sets up the Block level to play.
  void PlayNormalLevel();
};
