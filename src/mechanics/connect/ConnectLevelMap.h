// ConnectLevelMap: the level map of a connect level (the player drags ropes to anchors).
// Differs from NormalLevelMap: Attach does not scan the figures for the kind flags; releasing a
// pin does nothing.
#pragma once
#include "mechanics/pins/NormalLevelMap.h"

class ConnectLevelMap : public NormalLevelMap {
  TK_COMPONENT(ConnectLevelMap, NormalLevelMap)
 public:
  void OnDrag() override {}

 protected:
  // The kind flags stay as set in the asset (isBossLevel true unless it says otherwise).
  bool ScansFigures() const override { return false; }
};
