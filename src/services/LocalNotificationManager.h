// LocalNotificationManager: the reminder notifications.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class LocalNotificationManager : public tk::Component {
  TK_COMPONENT(LocalNotificationManager, tk::Component)
 public:
  static inline LocalNotificationManager* Instance = nullptr;  // set on creation, cleared on destroy

  void Awake() override;
  void OnDestroy() override;

  // Initialises the reminders (the application root, after start-up).
  void Init();
};
