// BackKeyFallback: what the back key (Escape) does when no panel is open. On the home screen,
// when it is not busy, it asks whether to quit (QuitPanel); in a level being played (the heads-up
// panel up, the level not ended) it opens the pause menu (PausePanel). Anywhere else (a level
// starting, a result sequence running) it does nothing.
//
// Lifetime: a component beside the BackButtonController in the main scene; it hands itself to
// the controller as its fallback when it starts.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "ui/framework/IBack.h"

class BackKeyFallback : public tk::Component, public IBack {
  TK_COMPONENT(BackKeyFallback, tk::Component)
 public:
  void Start() override;
  void OnBack() override;
};
