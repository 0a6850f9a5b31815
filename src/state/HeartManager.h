// The lives counter. Lives never run out in this game: the counter always answers 5, using or
// adding a life changes nothing, and every heart display shows the unlimited state. The remote
// settings may still change MAX_HEART and REFILL_TIMES while the game runs.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"

class HeartManager : public tk::Component {
  TK_COMPONENT(HeartManager, tk::Component)
 public:
  static inline HeartManager* Instance = nullptr;
  ~HeartManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  static inline int MAX_HEART = 5;
  static inline std::string REFILL_TIMES = "50-1,100-3,200-5,300-10,1000-15";
  static inline tk::Signal<int> onUpdate;               // heart count; nothing raises it
  static inline tk::Signal<double> onUpdateTime;        // seconds to the next heart; nothing raises it

  void Awake() override;
  void OnDestroy() override;

  int GetHeart() const { return 5; }
  void UseHeart() {}
  void AddHeart(int) {}
};
