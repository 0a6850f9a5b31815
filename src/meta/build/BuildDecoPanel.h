// BuildDecoPanel: the strip of decorations bought for coins (or an ad) in build mode. While it
// is open the island holds still and the build heads-up is hidden.
//
// Lifetime: a panel under the registry (assets/screens/BuildDecoPanel.json), single Instance.
#pragma once
#include "ui/DialogPanel.h"

class BuildDecoPanel : public DialogPanel {
  TK_COMPONENT(BuildDecoPanel, DialogPanel)
 public:
  static inline BuildDecoPanel* Instance = nullptr;
  ~BuildDecoPanel() override { if (Instance == this) Instance = nullptr; }

  tk::Status PostInit() override;
  // The build heads-up's decoration button.
  void SetUp();
  void Deactive() override;
  // Whether some decoration is still to buy.
  static bool AnyToBuy();
};
