#include "mechanics/connect/LinerManager.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(LinerManager) {
  t.Op("Clear", &LinerManager::Clear);
}

void LinerManager::Awake() {
  if (!Instance) Instance = this;
}

void LinerManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LinerManager::Clear() {
  tk::Log::Debug("connect", "LinerManager.Clear (bare)");
}
