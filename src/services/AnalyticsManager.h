// AnalyticsManager: the analytics service (named events; remote configuration).
// Bare until its subsystem is built: it registers its single instance and offers the operations
// the game flow calls; sending an event only logs at debug level. GetLevel is complete.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "state/GameMode.h"

class AnalyticsManager : public tk::Component {
  TK_COMPONENT(AnalyticsManager, tk::Component)
 public:
  static inline AnalyticsManager* Instance = nullptr;  // set on creation, cleared on destroy

  void Awake() override;
  void OnDestroy() override;

  // The level number padded to three digits ("007", "042", "120"); callable at any time.
  static std::string GetLevel(int level);
  // Sends the level-start event of (level, mode) (the level controller, at every set-up).
  void LogLevel(int level, GameMode mode);
  // Sends a named event.
  void LogEvent(std::string name);
};
