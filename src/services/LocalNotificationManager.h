// Reminder notifications. For now it only registers itself: the first manager created is the
// single Instance (cleared when destroyed); scheduling the reminders comes with the reminder
// schedule in the data folder.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class LocalNotificationManager : public tk::Component {
  TK_COMPONENT(LocalNotificationManager, tk::Component)
 public:
  static inline LocalNotificationManager* Instance = nullptr;
  ~LocalNotificationManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  bool isAd = false;    // a full-screen ad is running (set by the ad scheduler)
  bool isInit = false;  // Init has run

  void Awake() override;
  void OnDestroy() override;
  // Called once by the application root after start-up; a second call only logs.
  void Init();
};
