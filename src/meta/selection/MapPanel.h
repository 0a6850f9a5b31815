// MapPanel: build mode's area map. Showing it switches off the build heads-up and the
// background's drag; closing gives both back. Panel under the PanelManager; Instance set in
// PostInit; lives for the whole run.
#pragma once
#include "ui/framework/Panel.h"

class MapPanel : public Panel {
  TK_COMPONENT(MapPanel, Panel)
 public:
  static inline MapPanel* Instance = nullptr;
  ~MapPanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<tk::GameObject> buildHud;  // build mode's heads-up (optional)

  tk::Status PostInit() override;
  void OnDestroy() override;
  void Show() override;
  void Close() override;
};
