/*
 * Shares the first instance to awaken until that same instance is destroyed; opening it only
 * writes a debug line and leaves isShowing as it was.
 */
#include "ui/RandomLevelPanel.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(RandomLevelPanel) {
  t.Field("isShowing", &RandomLevelPanel::isShowing);
  t.Op("SetUp", &RandomLevelPanel::SetUp);
  t.Op("IsShowing", &RandomLevelPanel::IsShowing);
}

void RandomLevelPanel::Awake() {
  if (!Instance) Instance = this;
}

void RandomLevelPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RandomLevelPanel::SetUp() {
  tk::Log::Debug("ui", "RandomLevelPanel.SetUp (bare)");
}
