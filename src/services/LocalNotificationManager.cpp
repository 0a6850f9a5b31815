#include "services/LocalNotificationManager.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(LocalNotificationManager) {
  t.Field("isAd", &LocalNotificationManager::isAd);
  t.Field("isInit", &LocalNotificationManager::isInit);
  t.Op("Init", &LocalNotificationManager::Init);
  t.Runtime({"isInit"});
}

void LocalNotificationManager::Awake() {
  if (!Instance) Instance = this;
}

void LocalNotificationManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LocalNotificationManager::Init() {
  if (!Instance) Instance = this;
  if (isInit) {
    tk::Log::Debug("reminders", "Init called again; ignored");
    return;
  }
  isInit = true;
  tk::Log::Info("reminders", "ready");
}
