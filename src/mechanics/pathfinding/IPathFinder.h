// What figure and crowd code calls to plan a walk over the level's grid.
//
//   bool connected = false;
//   if (auto points = AINavMeshGenerator::PlanPath(leader, target, connected)) {
//     // walk *points in order: the first is the grid point nearest `leader`, the last the
//     // usable grid point nearest `target`
//   } else {
//     // connected is false: the target is unreachable from here
//   }
//
// Call AINavMeshGenerator::Refresh() first when the level has just changed (a pin pulled, a
// rope hooked): the grid is otherwise rechecked only every updateInterval seconds.
// Implemented by Pathfinder; tests of figure code may put a fake in its place with
// AINavMeshGenerator::SetPathFinderOverride.
#pragma once
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class IPathFinder {
 public:
  virtual ~IPathFinder() = default;

  // Plans a path from `currentPosition` to `destination` as world points, start first.
  // `isConnected` is set true with a path, false (and nothing returned) when the two are not
  // connected. `associatedObject`: an obstacle the walker may pass through (none for crowds).
  // Callable from the frame loop only (it reads the current grid and physics).
  virtual std::optional<std::vector<tk::Vec2>> FindPath(tk::Vec2 currentPosition, tk::Vec2 destination,
                                                        bool& isConnected,
                                                        tk::GameObject* associatedObject = nullptr) = 0;
};
