// TapLevelMap: the level map of a tap level (the player taps targets; enemies are spawned).
// Differs from NormalLevelMap: SetUp clears the spawned enemies first and registers the level's
// hint last; releasing a pin does nothing.
#pragma once
#include "flow/NormalLevelMap.h"

class TapLevelMap : public NormalLevelMap {
  TK_COMPONENT(TapLevelMap, NormalLevelMap)
 public:
  void OnDrag() override {}

 protected:
  bool UsesSpawnerAndHint() const override { return true; }
};
