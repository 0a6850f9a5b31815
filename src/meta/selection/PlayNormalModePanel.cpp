/*
 * Takes the player from build mode back to the normal levels: the build objects are switched off,
 * this panel closes, and GameController sets up the current Block level.
 */
#include "meta/selection/PlayNormalModePanel.h"

#include <algorithm>

#include "flow/Controller.h"
#include "flow/GameController.h"
#include "meta/build/BuildModeController.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(PlayNormalModePanel) {
  t.Field("buildHud", &PlayNormalModePanel::buildHud).Field("buildPanel", &PlayNormalModePanel::buildPanel);
  t.Op("SetUp", &PlayNormalModePanel::SetUp).Op("PlayNormalLevel", &PlayNormalModePanel::PlayNormalLevel);
}

tk::Status PlayNormalModePanel::PostInit() {
  Instance = this;
  return {};
}

void PlayNormalModePanel::OnDestroy() {
  // Only the registered panel clears the pointer, so destroying a second one leaves the live
  // Instance in place.
  if (Instance == this) Instance = nullptr;
}

void PlayNormalModePanel::PlayNormalLevel() {
  if (BuildModeController::Instance) BuildModeController::Instance->gameObject()->SetActive(false);
  if (buildHud) buildHud->SetActive(false);
  if (buildPanel) buildPanel->SetActive(false);
  Close();
  const int level = Controller::CurrentLevelOf(GameMode::Block);
  if (GameController::Instance) GameController::Instance->SetUp(level, GameMode::Block, false, true);
}
