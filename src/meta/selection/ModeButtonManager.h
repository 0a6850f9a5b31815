// ModeButtonManager: the row of mode buttons on the home screen. Collects the ModeButtons under
// `holder` when it awakes; OnSelected starts a mode at its unlocked level. Scene object under the
// home screen; lives as long as it.
#pragma once
#include <vector>

#include "meta/selection/ModeButton.h"

class ModeButtonManager : public tk::Component {
  TK_COMPONENT(ModeButtonManager, tk::Component)
 public:
  tk::Ref<tk::GameObject> holder;  // this object when unset
  std::vector<tk::Ref<ModeButton>> buttons;

  void Awake() override;
  // Refreshes every button.
  void Refresh();
  // Starts `mode` at its unlocked level through the application root.
  void OnSelected(GameMode mode);
};
