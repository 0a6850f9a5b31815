// The quit confirmation: "quit" ends the application after this frame, "no" closes the dialog.
//
// Lifetime: a panel under the registry (assets/screens/QuitPanel.json).
#pragma once
#include "ui/DialogPanel.h"

class QuitPanel : public DialogPanel {
  TK_COMPONENT(QuitPanel, DialogPanel)
 public:
  static inline QuitPanel* Instance = nullptr;

  tk::Status PostInit() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~QuitPanel() override;

  void SetUp();
  // Asks the frame loop to end (tk::AppInfo::RequestQuit); once.
  void Quit();
};
