// The way-point network a decorative soldier strolls along (WalkablePathes with its
// WalkWayPoints). Way points are named by their scene objects. The network implementation makes
// itself current while its scene lives (SetCurrent(this), SetCurrent(nullptr) before it dies);
// with none current a soldier stands still.
#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class IWayPointNetwork {
 public:
  virtual ~IWayPointNetwork() = default;
  // The way point whose local position is nearest to `pos`; null when there is none.
  virtual tk::GameObject* FindNearest(tk::Vec2 pos) = 0;
  // A random next (dir 1) or previous (other dir) neighbour of `wayPoint`; null when none.
  virtual tk::GameObject* GetNext(tk::GameObject* wayPoint, int dir) = 0;
  // The way point's local position.
  virtual tk::Vec2 GetPos(tk::GameObject* wayPoint) = 0;

  // Not owned.
  static IWayPointNetwork* Current() { return current_; }
  static void SetCurrent(IWayPointNetwork* network) { current_ = network; }

 private:
  static inline IWayPointNetwork* current_ = nullptr;
};
