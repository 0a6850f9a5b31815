// Spawner: the pool of spawned enemies and arrows.
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class Spawner : public tk::Component {
  TK_COMPONENT(Spawner, tk::Component)
 public:
  static inline Spawner* Instance = nullptr;  // set on creation, cleared on destroy
  ~Spawner() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  void Awake() override;
  void OnDestroy() override;

  // Returns every spawned object to the pool (tap and castle maps, at set-up).
  void ClearAll();
};
