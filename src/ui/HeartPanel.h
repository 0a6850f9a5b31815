// HeartPanel: the lives dialog. Lives never run out, so it only ever shows its unlimited view;
// no game path opens it, scripts may. A Panel under the PanelManager, lives for the whole run.
#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "presentation/sound/SFX.h"
#include "ui/framework/Panel.h"

class HeartPanel : public Panel {
  TK_COMPONENT(HeartPanel, Panel)
 public:
  static inline HeartPanel* Instance = nullptr;
  ~HeartPanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  tk::Ref<tk::GameObject> fullObj, normalObj, unlimitedObj;  // "Full", "Normal", "Unlimited"
  SFX outOfHeartSFX = SFX::wrong;

  tk::Status PostInit() override;
  void OnDestroy() override;
  // Opens the dialog on its unlimited view and listens to heart changes.
  void SetUp();
  // Stops listening and switches the dialog off.
  void Deactive() override;

 private:
  tk::Connection heartsChanged_;
};
