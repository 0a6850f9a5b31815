// How a walking figure re-plans its path on the navigation grid. The grid path finder implements
// it and joins its play's level context as the play's planner (LevelContext::SetPlanner) while it
// lives. In a play without a grid no path is ever found, so figures keep their path.
#pragma once
#include <vector>

#include "platform/core/Math.h"

class IPathPlanner {
 public:
  virtual ~IPathPlanner() = default;
  // Rebuilds the navigation grid from the level as it stands now.
  virtual void Refresh() = 0;
  // A path of world points from `from` to `to` (both ends included); `found` tells whether one
  // exists (the points are meaningless otherwise).
  virtual std::vector<tk::Vec2> FindPath(tk::Vec2 from, tk::Vec2 to, bool& found) = 0;
};
