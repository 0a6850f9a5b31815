/*
 * Registers the panel's operations and keeps one Instance: the first panel to wake claims it, and
 * only the panel holding it clears it on destruction.
 */
#include "ui/FinishChallengePanel.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(FinishChallengePanel) {
  t.Field("isShowing", &FinishChallengePanel::isShowing);
  t.Op("SetUp", &FinishChallengePanel::SetUp);
  t.Op("IsShowing", &FinishChallengePanel::IsShowing);
}

void FinishChallengePanel::Awake() {
  if (!Instance) Instance = this;
}

void FinishChallengePanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FinishChallengePanel::SetUp(GameMode mode) {
  tk::Log::Debug("ui", "FinishChallengePanel.SetUp (bare)");
}
