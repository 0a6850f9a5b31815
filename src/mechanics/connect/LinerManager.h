// LinerManager: the drawn connect lines.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class LinerManager : public tk::Component {
  TK_COMPONENT(LinerManager, tk::Component)
 public:
  static inline LinerManager* Instance = nullptr;  // set on creation, cleared on destroy
  ~LinerManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  void Awake() override;
  void OnDestroy() override;

  // Removes the drawn lines (merge map, at set-up).
  void Clear();
};
