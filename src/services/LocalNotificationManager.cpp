#include "services/LocalNotificationManager.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(LocalNotificationManager) {
  t.Op("Init", &LocalNotificationManager::Init);
}

void LocalNotificationManager::Awake() {
  if (!Instance) Instance = this;
}

void LocalNotificationManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LocalNotificationManager::Init() {
  tk::Log::Debug("services", "LocalNotificationManager.Init (bare)");
}
