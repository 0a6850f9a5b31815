// One point of the walking grid: its world position, its eight neighbours (indexed by
// AINavMeshGenerator::Directions), its validity and the costs a search leaves on it.
// Lifetime: owned by the AINavMeshGenerator's grid; neighbours are plain pointers into the same
// grid, cleared when a neighbour is removed, so they never outlive the grid.
#pragma once
#include <array>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Node {
 public:
  static constexpr int kDirectionCount = 8;

  Node() = default;
  explicit Node(tk::Vec2 position) : position(position) {}

  bool valid = true;  // usable without restriction
  tk::Vec2 position;  // world position
  std::array<Node*, kDirectionCount> connections{};  // neighbour per direction, null where none
  float gCost = 0;    // search cost from the start
  float hCost = 0;    // estimated cost to the goal
  Node* parent = nullptr;  // predecessor on the best path found
  tk::Ref<tk::GameObject> associatedObject;  // the obstacle that made this node invalid

  float fCost() const { return gCost + hCost; }
  // Makes the node valid again and forgets costs, parent and obstacle. Called by the grid recheck.
  void Reset();
  // True when a neighbour is missing or invalid.
  bool AnyConnectionsBad() const;
  // True when the node may be used by a search on behalf of `obj`: valid, or made invalid by
  // exactly that object (a border node has no object, so it counts for a search with none).
  bool UsableFor(const tk::GameObject* obj) const { return valid || associatedObject.get() == obj; }

  // Search bookkeeping: the search generation that last put this node in the open list or the
  // closed set. Owned by Pathfinder; a stale stamp means "not in the set".
  uint32_t openStamp = 0;
  uint32_t closedStamp = 0;
  uint32_t pathStamp = 0;
  uint32_t openSlot = 0;   // its place in the open list while it is open  // met while rebuilding the path of that generation
};
