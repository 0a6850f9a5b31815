// TapLevelMap: the level map of a route level (the player taps arrows and platforms; enemies may
// be spawned). Its kind is what switches the route machinery on: platforms set themselves up
// (arrows, travel counts, flags) only under a TapLevelMap, and the crowd registry ends a move
// with the route win check (mechanics/platforms, battle/GroupManager).
// Differs from NormalLevelMap: SetUp clears the spawned enemies first and registers the level's
// hint last; releasing a pin does nothing.
#pragma once
#include "mechanics/pins/NormalLevelMap.h"

class TapLevelMap : public NormalLevelMap {
  TK_COMPONENT(TapLevelMap, NormalLevelMap)
 public:
  void OnDrag() override {}

 protected:
  bool UsesSpawnerAndHint() const override { return true; }
};
