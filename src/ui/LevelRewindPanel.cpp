#include "ui/LevelRewindPanel.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(LevelRewindPanel) {
  t.Field("isShowing", &LevelRewindPanel::isShowing);
  t.Op("SetUp", &LevelRewindPanel::SetUp);
  t.Op("IsShowing", &LevelRewindPanel::IsShowing);
}

void LevelRewindPanel::Awake() {
  if (!Instance) Instance = this;
}

void LevelRewindPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LevelRewindPanel::SetUp(int currentLevel, int newLevel) {
  tk::Log::Debug("ui", "LevelRewindPanel.SetUp (bare)");
}
