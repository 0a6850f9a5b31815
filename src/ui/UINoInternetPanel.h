// The no-connection notice, opened by the services facade (MasterControl::showNoInternet) when a
// rewarded ad is asked for without a network. While it shows the player cannot act on the level.
//
// Lifetime: a panel under the registry (assets/screens/UINoInternetPanel.json). PostInit sets
// `instance` and wires MasterControl::showNoInternet to SetUp; destroying it unwires that.
#pragma once
#include "ui/DialogPanel.h"

class UINoInternetPanel : public DialogPanel {
  TK_COMPONENT(UINoInternetPanel, DialogPanel)
 public:
  static inline UINoInternetPanel* instance = nullptr;

  tk::Status PostInit() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~UINoInternetPanel() override;

  void SetUp();
  // Closing ends here: the level takes input again.
  void Deactive() override;
};
