#include "mechanics/hints/HintManager.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(HintManager) {
  t.Op("Clear", &HintManager::Clear);
  t.Op("ShowHint", &HintManager::ShowHint);
  t.Op("FinalizeHint", &HintManager::FinalizeHint);
  t.Op("RegisterNewHint", &HintManager::RegisterNewHint);
}

void HintManager::Awake() {
  if (!Instance) Instance = this;
}

void HintManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void HintManager::Clear() {
  tk::Log::Debug("hints", "HintManager.Clear (bare)");
}

void HintManager::ShowHint(int level, GameMode mode) {
  tk::Log::Debug("hints", "HintManager.ShowHint (bare)");
}

void HintManager::FinalizeHint() {
  tk::Log::Debug("hints", "HintManager.FinalizeHint (bare)");
}

void HintManager::RegisterNewHint(int level) {
  tk::Log::Debug("hints", "HintManager.RegisterNewHint (bare)");
}
