// A* search over an AINavMeshGenerator's grid.
//
// The open list is scanned in list order: its first entry is taken unless a later entry has an
// fCost lower than or equal to it and a strictly lower hCost (then that entry is the one compared
// further on). Ties therefore go to the entry added earlier. Costs and parent links stay on the
// nodes between searches and are cleared only by the grid's recheck; a path rebuilt through
// links that do not lead back to this search's start is no path.
//
// No allocation per search: the open list and the path keep their storage, and membership of the
// open list and closed set is a per-node stamp of the search generation. The open list keeps its
// entries' fCost and hCost side by side for the scan; a taken entry leaves a gap (costs at
// infinity, which never win) until the list is compacted, so the order of the rest never changes.
// Lifetime: owned by its generator; holds only a pointer back to it.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "mechanics/pathfinding/IPathFinder.h"
#include "mechanics/pathfinding/Node.h"

class AINavMeshGenerator;

class Pathfinder : public IPathFinder {
 public:
  explicit Pathfinder(AINavMeshGenerator* generator = nullptr) : generator(generator) {}

  AINavMeshGenerator* generator = nullptr;
  std::vector<Node*> path;  // the last answer of GetAStar, start first

  // IPathFinder. Allocates the returned points; see the overload below for a reused buffer.
  std::optional<std::vector<tk::Vec2>> FindPath(tk::Vec2 currentPosition, tk::Vec2 destination, bool& isConnected,
                                                tk::GameObject* associatedObject = nullptr) override;
  // Same search, the points written into `points` (cleared first). Returns isConnected.
  bool FindPath(tk::Vec2 currentPosition, tk::Vec2 destination, std::vector<tk::Vec2>& points,
                const tk::GameObject* associatedObject = nullptr);
  // The nodes of the path, start first, or null when there is none. The vector is `path`: valid
  // until the next search or until the grid is generated anew.
  const std::vector<Node*>* GetAStar(tk::Vec2 currentPosition, tk::Vec2 destination, const tk::GameObject* obj);
  // Straight-line distance between the nodes' positions.
  static float Heuristic(const Node& one, const Node& two);
  // The nodes' positions in order, as many as there are nodes (appended to `out`).
  static void ShortenPointsByVisibility(const std::vector<Node*>& points, std::vector<tk::Vec2>& out);
  // The open list's live entries in order (for tests and inspection).
  std::vector<Node*> OpenSet() const;
  // Forgets the open list and the path (the grid is being replaced).
  void Forget();
  // True when `node` is in the closed set of the last search.
  bool InClosedSet(const Node& node) const { return node.closedStamp == generation_ && generation_ != 0; }

 private:
  // Starts a new search generation (resets every stamp on the rare wrap-around).
  void NextGeneration();
  void ClearOpen();
  void AppendOpen(Node* n);
  void UpdateOpen(const Node* n);
  Node* TakeBestOpen();  // null when the open list is empty
  void CompactOpen();

  uint32_t generation_ = 0;
  std::vector<Node*> openNodes_;  // in the order entries were appended; null for taken ones
  std::vector<float> openF_, openH_;
  size_t openHead_ = 0;   // the first slot that may be live
  size_t openLive_ = 0;   // live entries
};
