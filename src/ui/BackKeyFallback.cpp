#include "ui/BackKeyFallback.h"

#include "flow/GameController.h"
#include "ui/home/Home.h"
#include "platform/core/GameObject.h"
#include "ui/GameUI.h"
#include "ui/PausePanel.h"
#include "ui/QuitPanel.h"
#include "ui/framework/BackButtonController.h"

TK_REGISTER_COMPONENT(BackKeyFallback) { t.Op("OnBack", &BackKeyFallback::OnBack); }

void BackKeyFallback::Start() {
  BackButtonController* back = GetComponent<BackButtonController>();
  if (!back) back = BackButtonController::Instance;
  if (back) back->SetFallback(this, this);
}

void BackKeyFallback::OnBack() {
  if (Home* home = Home::Instance; home && home->gameObject()->activeInHierarchy()) {
    // Busy: a level is starting (the screen stays up until it shows) or a menu is opening.
    if (!home->isStarted && QuitPanel::Instance) QuitPanel::Instance->SetUp();
    return;
  }
  GameController* gc = GameController::Instance;
  // Not once the outcome is decided: the pause menu's buttons wait for the result screen then.
  const bool playing = gc && gc->SelectedMap() && !gc->isLevelDone && !gc->IsOutcomePending() && GameUI::Instance &&
                       GameUI::Instance->gameObject()->activeInHierarchy();
  if (playing && PausePanel::Instance) PausePanel::Instance->SetUp();
}
