/*
 * Lays a lattice of nodes over the rectangle given by center and size and keeps marking which of
 * them a path may use. GenerateNewGrid places and links the points, removes those on destroy
 * layers and marks the rest; Update repeats the marking at each interval, so moved obstacles are
 * noticed but changed terrain needs a new grid. Path queries go through PlanPath to the override
 * finder if one is set, else to the shared pathfinder that Awake sets. grid_ owns the nodes, and
 * the links between them are raw pointers.
 */
#include "mechanics/pathfinding/AINavMeshGenerator.h"

#include <cmath>
#include <cstring>

#include "battle/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Result.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
constexpr const char* kLog = "pathfinding";
// A lattice larger than this is a content error (a tiny spacing over a huge rectangle).
constexpr size_t kMaxNodes = 1'000'000;
constexpr float kDestroyRadius = 0.01f;
constexpr float kObstacleRadius = 0.05f;
IPathFinder* gOverride = nullptr;
}  // namespace

AINavMeshGenerator* AINavMeshGenerator::instance = nullptr;
Pathfinder* AINavMeshGenerator::pathfinder = nullptr;

TK_REGISTER_COMPONENT(AINavMeshGenerator) {
  t.Field("updateInterval", &AINavMeshGenerator::updateInterval);
  t.Field("pointDistributionSize", &AINavMeshGenerator::pointDistributionSize);
  t.Field("destroyNodeMask", &AINavMeshGenerator::destroyNodeMask);
  t.Field("obstacleMask", &AINavMeshGenerator::obstacleMask);
  t.Field("destroyNodeLayers", &AINavMeshGenerator::destroyNodeLayers);
  t.Field("obstacleLayers", &AINavMeshGenerator::obstacleLayers);
  t.Field("center", &AINavMeshGenerator::center);
  t.Field("size", &AINavMeshGenerator::size);
  t.Field("updateTimer", &AINavMeshGenerator::updateTimer);
  t.Op("GenerateNewGrid", &AINavMeshGenerator::GenerateNewGrid);
  t.Op("Refresh", &AINavMeshGenerator::Refresh);
  t.Op("ClearGrid", &AINavMeshGenerator::ClearGrid);
  t.Op("RowLength", &AINavMeshGenerator::RowLength);
}

AINavMeshGenerator::AINavMeshGenerator() : pathfinder_(this) {}

// Clears the static pointers as OnDestroy does, since they would otherwise point into a dead
// object. The comparisons leave them alone when another generator has taken them over.
AINavMeshGenerator::~AINavMeshGenerator() {
  if (instance == this) instance = nullptr;
  if (pathfinder == &pathfinder_) pathfinder = nullptr;
}

void AINavMeshGenerator::Awake() {
  instance = this;
  pathfinder = &pathfinder_;
  if (LevelContext* level = LevelContext::Find(*this)) level->SetPlanner(this, this);
}

std::vector<tk::Vec2> AINavMeshGenerator::FindPath(tk::Vec2 from, tk::Vec2 to, bool& found) {
  found = false;
  // PlanPath picks the finder, so with an override set the route does not come from this
  // generator's own pathfinder.
  auto points = PlanPath(from, to, found);
  return points ? std::move(*points) : std::vector<tk::Vec2>{};
}

void AINavMeshGenerator::Start() {
  GenerateNewGrid();
  updateTimer = updateInterval;
}

void AINavMeshGenerator::Update() {
  if (grid_.empty()) GenerateNewGrid();
  updateTimer -= scene() ? scene()->time().deltaTime : 0.f;
  if (updateTimer <= 0) {
    updateTimer = updateInterval;
    CheckForBadNodes();
  }
}

void AINavMeshGenerator::OnDestroy() {
  if (LevelContext* level = LevelContext::Find(*this)) level->LeavePlanner(this);
  if (instance == this) instance = nullptr;
  if (pathfinder == &pathfinder_) pathfinder = nullptr;
}

const std::vector<std::unique_ptr<Node>>& AINavMeshGenerator::Grid() {
  if (grid_.empty()) GenerateNewGrid();
  return grid_;
}

// The order matters: links are worked out from indices in the full lattice, removal then cuts the
// links to lost nodes, and the marking reads those cuts as the rim.
void AINavMeshGenerator::GenerateNewGrid() {
  resolvedDestroyMask_ = ResolvedMask(destroyNodeMask, destroyNodeLayers, "destroyNodeLayers", true);
  resolvedObstacleMask_ = ResolvedMask(obstacleMask, obstacleLayers, "obstacleLayers", true);
  FillOutGrid();
  DestroyBadNodes();
  CheckForBadNodes();
}

void AINavMeshGenerator::Refresh() { CheckForBadNodes(); }

void AINavMeshGenerator::ClearGrid() {
  // Destroys the nodes, so Node pointers obtained earlier become invalid. The next Update or Grid
  // call builds a new lattice.
  grid_.clear();
  pathfinder_.Forget();
}

uint32_t AINavMeshGenerator::GetAvoidanceMasks() const {
  return ResolvedMask(destroyNodeMask, destroyNodeLayers, "", false) |
         ResolvedMask(obstacleMask, obstacleLayers, "", false);
}

// Adds the bit of each named layer to the numeric mask. An unknown name adds nothing and is logged
// only when report is true.
uint32_t AINavMeshGenerator::ResolvedMask(uint32_t mask, const std::vector<std::string>& names, const char* field,
                                          bool report) const {
  for (const std::string& name : names) {
    if (auto i = tk::Physics2D::Layers().IndexOf(name)) {
      mask |= tk::PhysicsLayers::Bit(*i);
    } else if (report) {
      tk::Error e{gameObject() ? gameObject()->Path() : "", field, "unknown physics layer \"" + name + "\""};
      tk::Log::Error(kLog, e.file + ": " + e.field + ": " + e.message);
    }
  }
  return mask;
}

void AINavMeshGenerator::FillOutGrid() {
  grid_.clear();
  pathfinder_.Forget();
  rowLength_ = 0;
  const float p = pointDistributionSize;
  const float width = size.x, height = size.y;
  const std::array<float, 5> settings{p, width, height, center.x, center.y};
  std::string problem;
  if (!(p > 0) || !std::isfinite(p)) {
    problem = "pointDistributionSize: must be a positive number";
  } else if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height) ||
             !std::isfinite(center.x) || !std::isfinite(center.y)) {
    problem = "size: the rectangle needs a positive, finite width and height";
  } else if ((double(width) / (2 * p) + 2) * (double(height) / p + 1) > double(kMaxNodes)) {
    // The estimate is on the high side: 10 by 10 with p 1 gives 7 * 11 = 77, where 60 points would
    // be laid.
    problem = "pointDistributionSize: the grid would have over " + std::to_string(kMaxNodes) + " points";
  }
  if (!problem.empty()) {
    // Compared bit for bit: a NaN setting is the same refusal every frame.
    if (!refusedSettings_ || std::memcmp(refusedSettings_->data(), settings.data(), sizeof settings) != 0) {
      tk::Error e{gameObject() ? gameObject()->Path() : "AINavMeshGenerator", "", problem};
      tk::Log::Error(kLog, e.file + ": " + e.message);
    }
    // Remembered because Update comes back every frame while the grid is empty and would repeat
    // the same refusal in the log.
    refusedSettings_ = settings;
    return;
  }
  refusedSettings_.reset();

  // 1.-4. Rows of points 2p apart, one p lower each time, odd rows starting p further left.
  const float left = center.x - width / 2, right = center.x + width / 2;
  const float top = center.y + height / 2, bottom = center.y - height / 2;
  float x = left + p, y = top - p;
  int row = 0, inRow = 0, length = 0;
  while (!(y < bottom)) {
    grid_.push_back(std::make_unique<Node>(tk::Vec2{x, y}));
    ++inRow;
    x += 2 * p;
    if (x > right) {
      // Row 0 sets the length of every row by taking one point past the right edge; later rows are
      // padded to it. With left -4.5, right 4.5 and p 1, row 0 has -3.5 to 4.5 plus 6.5, six
      // points, and row 1 has -4.5 to 3.5 plus a pad at 5.5. GetNodeFromDirection relies on the
      // equal rows.
      if (row == 0) {
        grid_.push_back(std::make_unique<Node>(tk::Vec2{x, y}));
        length = ++inRow;
      } else {
        for (; inRow < length; ++inRow) grid_.push_back(std::make_unique<Node>(tk::Vec2{x, y}));
      }
      ++row;
      inRow = 0;
      y -= p;
      x = (row % 2 == 0) ? left + p : left;
    }
  }
  rowLength_ = length;

  // 5. Connect every node to its eight neighbours.
  for (int i = 0; i < int(grid_.size()); ++i)
    for (int d = 0; d < Node::kDirectionCount; ++d)
      grid_[size_t(i)]->connections[size_t(d)] = GetNodeFromDirection(i, Directions(d), length);
}

// Even rows start p further right than odd ones, so a diagonal step depends on the row's parity.
// With length 6, node 2 in row 0 has 9 down-right and 8 down-left, and node 8 leads back to 2
// up-right. Up and Down skip a row, as the same x returns every second row. Valid only before
// nodes are removed, since removal shifts the indices.
Node* AINavMeshGenerator::GetNodeFromDirection(int i, Directions direction, int length) {
  const int count = int(grid_.size());
  if (i < 0 || i >= count || length <= 0) return nullptr;
  const int L = length;
  const bool even = (i / L) % 2 == 0;
  // Without the end tests a step off one side would wrap to another row: with length 6, Right of 5
  // would be 6, the first node of row 1.
  const bool last = (i + 1) % L == 0;
  const bool first = (i + 1) % L == 1;
  int j = -1;
  switch (direction) {
    case Directions::Right: j = last ? -1 : i + 1; break;
    case Directions::DownRight: j = (even && last) ? -1 : (even ? i + L + 1 : i + L); break;
    case Directions::Down: j = i + 2 * L; break;
    case Directions::DownLeft: j = (!even && first) ? -1 : (even ? i + L : i + L - 1); break;
    case Directions::Left: j = first ? -1 : i - 1; break;
    case Directions::UpLeft: j = (!even && first) ? -1 : (even ? i - L : i - L - 1); break;
    case Directions::Up: j = i - 2 * L; break;
    case Directions::UpRight: j = (even && last) ? -1 : (even ? i - L + 1 : i - L); break;
    default: return nullptr;
  }
  return (j >= 0 && j < count) ? grid_[size_t(j)].get() : nullptr;
}

void AINavMeshGenerator::DestroyBadNodes() {
  if (resolvedDestroyMask_ == 0) return;
  // Goes backwards so that an erase shifts only nodes already visited.
  for (size_t k = grid_.size(); k-- > 0;) {
    Node* node = grid_[k].get();
    if (!tk::Physics2D::OverlapCircle(node->position, kDestroyRadius, resolvedDestroyMask_)) continue;
    // Nulls the links back to this node before the erase frees it; the gaps turn its neighbours
    // into rim nodes.
    for (Node* n : node->connections) {
      if (!n) continue;
      for (Node*& back : n->connections)
        if (back == node) back = nullptr;
    }
    grid_.erase(grid_.begin() + std::ptrdiff_t(k));
  }
}

void AINavMeshGenerator::CheckForBadNodes() {
  // Resolved again on each pass, so changed obstacle layers take effect without a new grid.
  resolvedObstacleMask_ = ResolvedMask(obstacleMask, obstacleLayers, "obstacleLayers", false);
  // 1. Everything valid again, search costs and parents forgotten.
  for (auto& n : grid_) n->Reset();
  // 2. The rim: the border and the edge of removed terrain.
  for (auto& n : grid_) {
    if (!n->valid) continue;
    // Looks for missing links, not invalid neighbours, so the rim does not spread inward. As Up
    // and Down reach two rows away, the two top and two bottom rows count as rim.
    for (Node* c : n->connections)
      if (!c) {
        n->valid = false;
        break;
      }
  }
  // 3. Obstacles.
  if (resolvedObstacleMask_ == 0) return;
  for (auto& n : grid_) {
    if (!n->valid) continue;
    if (tk::Collider2D* c = tk::Physics2D::OverlapCircle(n->position, kObstacleRadius, resolvedObstacleMask_)) {
      n->valid = false;
      n->associatedObject = c->gameObject();
    }
  }
}

// Scans the whole grid, building it first if empty. Equal distances keep the earlier node, and
// null comes back when no node qualifies.
Node* AINavMeshGenerator::FindClosestNode(tk::Vec2 position, bool mustBeGood, const tk::GameObject* associatedObject) {
  Node* best = nullptr;
  float bestDistance = 0;
  for (auto& n : Grid()) {
    if (mustBeGood && !n->UsableFor(associatedObject)) continue;
    float d = tk::Vec2::Distance(position, n->position);
    if (!best || d < bestDistance) {
      best = n.get();
      bestDistance = d;
    }
  }
  return best;
}

IPathFinder* AINavMeshGenerator::CurrentPathFinder() {
  if (gOverride) return gOverride;
  return pathfinder;
}

// Stores the bare pointer, so the finder must outlive its use here; null gives the queries back to
// pathfinder.
void AINavMeshGenerator::SetPathFinderOverride(IPathFinder* finder) { gOverride = finder; }

std::optional<std::vector<tk::Vec2>> AINavMeshGenerator::PlanPath(tk::Vec2 from, tk::Vec2 to, bool& isConnected) {
  IPathFinder* finder = CurrentPathFinder();
  if (!finder) {
    // Static, so the warning appears once per run, however many paths are asked for.
    static bool warned = false;
    if (!warned) tk::Log::Warn(kLog, "no AINavMeshGenerator in the level: every path is unconnected");
    warned = true;
    isConnected = false;
    return std::nullopt;
  }
  return finder->FindPath(from, to, isConnected, nullptr);
}
