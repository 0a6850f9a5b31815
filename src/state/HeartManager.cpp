/*
 * Keeps the first awoken manager as Instance, and only that one clears it when destroyed.
 */
#include "state/HeartManager.h"

TK_REGISTER_COMPONENT(HeartManager) {
  t.Op("GetHeart", &HeartManager::GetHeart).Op("UseHeart", &HeartManager::UseHeart).Op("AddHeart", &HeartManager::AddHeart);
}

void HeartManager::Awake() {
  if (!Instance) Instance = this;
}

void HeartManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
