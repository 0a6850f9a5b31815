// The walking grid of a level where crowds walk freely: a diamond lattice of Nodes laid over a
// rectangle (centre `center`, width and height `size`) at half-spacing `pointDistributionSize`.
// Points on terrain of `destroyNodeMask` are removed for good when the grid is generated; every
// `updateInterval` seconds and on Refresh() the rest are rechecked: nodes on the grid's rim and
// on obstacles of `obstacleMask` become invalid.
//
// One per level that uses free walking. Awake registers it as `instance` and points `pathfinder`
// at its own Pathfinder; both are cleared when it is destroyed. Figure code plans paths through
// PlanPath (see IPathFinder.h).
#pragma once
#include "battle/IPathPlanner.h"
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mechanics/pathfinding/IPathFinder.h"
#include "mechanics/pathfinding/Node.h"
#include "mechanics/pathfinding/Pathfinder.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

class AINavMeshGenerator : public tk::Component, public IPathPlanner {
  TK_COMPONENT(AINavMeshGenerator, tk::Component)
 public:
  // Also the index into Node::connections.
  enum class Directions { Right = 0, DownRight = 1, Down = 2, DownLeft = 3, Left = 4, UpLeft = 5, Up = 6, UpRight = 7 };

  static AINavMeshGenerator* instance;  // the live generator, or null
  static Pathfinder* pathfinder;        // its path finder, or null

  // Level content.
  float updateInterval = 0.1f;         // seconds between rechecks
  float pointDistributionSize = 0.5f;  // p: half the spacing of the lattice
  uint32_t destroyNodeMask = 0;        // layers of terrain that removes points
  uint32_t obstacleMask = 0;           // layers of obstacles that block points
  // Layer names (tk::Physics2D::Layers()) added to the masks above; unknown names are logged.
  std::vector<std::string> destroyNodeLayers;
  std::vector<std::string> obstacleLayers;
  tk::Vec2 center{0, 0};     // the rectangle's centre
  tk::Vec2 size{5, 8.88f};   // the rectangle's width and height
  float updateTimer = 0;

  AINavMeshGenerator();
  ~AINavMeshGenerator() override;

  // The grid in grid order, generated first if there is none. Node pointers stay valid until the
  // grid is generated anew or cleared.
  const std::vector<std::unique_ptr<Node>>& Grid();
  // Lays out the points, removes those on terrain and rechecks the rest.
  void GenerateNewGrid();
  // Rechecks validity at once; call when the level has changed (pins, ropes).
  void Refresh() override;
  // The figures' re-planning: a path between two world points on this grid.
  std::vector<tk::Vec2> FindPath(tk::Vec2 from, tk::Vec2 to, bool& found) override;
  // The node nearest `position` in grid order (the earlier wins a tie); with `mustBeGood`, only
  // nodes usable by `associatedObject` count. Null when none counts.
  Node* FindClosestNode(tk::Vec2 position, bool mustBeGood, const tk::GameObject* associatedObject = nullptr);
  // The neighbour of node `nodeIndex` in `direction` for rows of `length` nodes, by index in the
  // current grid; null where there is none.
  Node* GetNodeFromDirection(int nodeIndex, Directions direction, int length);
  uint32_t GetAvoidanceMasks() const;
  // Empties the grid (the next Grid() or frame generates a new one).
  void ClearGrid();
  // Nodes in each row of the last generated lattice (0 before the first).
  int RowLength() const { return rowLength_; }

  // For figure code: plans a path with the live generator's path finder (or the override). With
  // no generator in the level, logs once and answers "not connected".
  static std::optional<std::vector<tk::Vec2>> PlanPath(tk::Vec2 from, tk::Vec2 to, bool& isConnected);
  // The path finder PlanPath uses: the override when set, else the live generator's.
  static IPathFinder* CurrentPathFinder();
  // Puts a path finder in place of the generator's for PlanPath (null removes it). The caller
  // keeps ownership and removes it before it dies. For tests of figure code.
  static void SetPathFinderOverride(IPathFinder* finder);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FillOutGrid();
  void DestroyBadNodes();
  void CheckForBadNodes();
  // The masks with the named layers folded in; logs unknown names when `report`.
  uint32_t ResolvedMask(uint32_t mask, const std::vector<std::string>& names, const char* field, bool report) const;

  std::vector<std::unique_ptr<Node>> grid_;
  Pathfinder pathfinder_;
  int rowLength_ = 0;
  uint32_t resolvedDestroyMask_ = 0;
  uint32_t resolvedObstacleMask_ = 0;
  // The last rectangle and spacing refused, so that retrying them every frame logs only once.
  std::optional<std::array<float, 5>> refusedSettings_;
};
