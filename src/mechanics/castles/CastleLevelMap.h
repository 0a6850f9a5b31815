// CastleLevelMap: the level map of a castle level (the player taps castle floors; enemies are spawned).
// Differs from NormalLevelMap: SetUp clears the spawned enemies first and registers the level's
// hint last; releasing a pin does nothing.
#pragma once
#include "mechanics/pins/NormalLevelMap.h"

class CastleLevelMap : public NormalLevelMap {
  TK_COMPONENT(CastleLevelMap, NormalLevelMap)
 public:
  void OnDrag() override {}

 protected:
  bool UsesSpawnerAndHint() const override { return true; }
};
