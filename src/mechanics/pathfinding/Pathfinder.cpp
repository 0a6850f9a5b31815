/*
 * Searches the generator's grid for a route between two world points and returns its nodes'
 * positions. Both FindPath overloads end in GetAStar, which picks the end nodes, starts a new
 * generation, expands nodes from the open list and follows parent links back from the goal. The
 * open list is three parallel vectors sharing one slot index. Costs, links and stamps live on the
 * nodes, so two searches on one grid must not overlap.
 */
#include "mechanics/pathfinding/Pathfinder.h"

#include <algorithm>
#include <limits>

#include "mechanics/pathfinding/AINavMeshGenerator.h"

// Zero is skipped because it marks a node as in no set: after 4294967295 the counter goes to 0,
// then to 1.
void Pathfinder::NextGeneration() {
  if (++generation_ != 0) return;
  // Wrapped: forget every stamp so that no node looks like a member of the new generation.
  if (generator)
    for (auto& n : generator->Grid()) n->openStamp = n->closedStamp = n->pathStamp = 0;
  generation_ = 1;
}

float Pathfinder::Heuristic(const Node& one, const Node& two) {
  return tk::Vec2::Distance(one.position, two.position);
}

void Pathfinder::ClearOpen() {
  openNodes_.clear();
  openF_.clear();
  openH_.clear();
  openHead_ = openLive_ = 0;
}

// Copies the node's costs, so a later change to them must be passed on with UpdateOpen or the scan
// compares old values.
void Pathfinder::AppendOpen(Node* n) {
  const size_t slot = openNodes_.size();
  const float f = n->fCost(), h = n->hCost;
  n->openStamp = generation_;
  n->openSlot = uint32_t(slot);
  openNodes_.push_back(n);
  openF_.push_back(f);
  openH_.push_back(h);
  ++openLive_;
}

void Pathfinder::UpdateOpen(const Node* n) {
  const float f = n->fCost(), h = n->hCost;
  openF_[n->openSlot] = f;
  openH_[n->openSlot] = h;
}

Node* Pathfinder::TakeBestOpen() {
  // The loop below needs a live entry to stop at.
  if (openLive_ == 0) return nullptr;
  while (!openNodes_[openHead_]) ++openHead_;
  // The first live entry, replaced by any later one with fCost <= and hCost strictly lower.
  // Gaps hold infinite costs and so never replace a live entry.
  const size_t n = openNodes_.size();
  const float* f = openF_.data();
  const float* h = openH_.data();
  size_t best = openHead_;
  float bf = f[best], bh = h[best];
  // With (fCost, hCost) entries (5, 3), (5, 2), (4, 2), the second replaces the first, but the
  // third does not replace the second because its hCost is not lower.
  for (size_t i = best + 1; i < n; ++i)
    if (f[i] <= bf && h[i] < bh) best = i, bf = f[i], bh = h[i];
  Node* current = openNodes_[best];
  openNodes_[best] = nullptr;
  openF_[best] = openH_[best] = std::numeric_limits<float>::infinity();
  --openLive_;
  // 100 slots with 49 live are compacted, with 50 they are not.
  if (n > 64 && openLive_ * 2 < n) CompactOpen();
  return current;
}

void Pathfinder::CompactOpen() {
  size_t out = 0;
  for (size_t i = openHead_; i < openNodes_.size(); ++i) {
    Node* n = openNodes_[i];
    if (!n) continue;
    openNodes_[out] = n;
    openF_[out] = openF_[i];
    openH_[out] = openH_[i];
    // The slot must follow the move, or UpdateOpen would write its costs over another node's.
    n->openSlot = uint32_t(out);
    ++out;
  }
  openNodes_.resize(out);
  openF_.resize(out);
  openH_.resize(out);
  openHead_ = 0;
}

std::vector<Node*> Pathfinder::OpenSet() const {
  std::vector<Node*> out;
  for (size_t i = openHead_; i < openNodes_.size(); ++i)
    if (openNodes_[i]) out.push_back(openNodes_[i]);
  return out;
}

void Pathfinder::Forget() {
  ClearOpen();
  path.clear();
}

const std::vector<Node*>* Pathfinder::GetAStar(tk::Vec2 currentPosition, tk::Vec2 destination,
                                               const tk::GameObject* obj) {
  path.clear();
  if (!generator) return nullptr;
  // 1. The ends: any node near the start, a usable node near the destination.
  Node* start = generator->FindClosestNode(currentPosition, false, obj);
  Node* goal = generator->FindClosestNode(destination, true, obj);
  if (!start || !goal) return nullptr;

  // 2. Fresh open list and closed set.
  NextGeneration();
  const uint32_t gen = generation_;
  ClearOpen();
  AppendOpen(start);

  // 3. Expand until the goal is closed or nothing is open.
  while (Node* current = TakeBestOpen()) {
    current->openStamp = 0;
    current->closedStamp = gen;
    // Stopping when the goal is taken, not when it is first reached, lets a cheaper route found
    // meanwhile replace its parent.
    if (current == goal) break;
    for (Node* n : current->connections) {
      if (!n) continue;
      if (!n->UsableFor(obj) || n->closedStamp == gen) continue;
      float cost = current->gCost + tk::Vec2::Distance(current->position, n->position);
      bool open = n->openStamp == gen;
      // A node that is not open may carry a gCost from an earlier search, so the comparison counts
      // only for open ones.
      if (cost < n->gCost || !open) {
        n->gCost = cost;
        n->hCost = Heuristic(*n, *goal);
        n->parent = current;
        if (open) UpdateOpen(n);
        else AppendOpen(n);
      }
    }
  }

  // 4. Rebuild from the goal's parent links, which may be left from an earlier search.
  if (!goal->parent) return nullptr;
  // The stamp ends the walk if old links form a loop. The goal itself is always pushed, so front()
  // below has an element.
  for (Node* n = goal; n && n->pathStamp != gen; n = n->parent) {
    n->pathStamp = gen;
    path.push_back(n);
  }
  std::reverse(path.begin(), path.end());
  if (path.front() != start) {
    path.clear();
    return nullptr;
  }
  return &path;
}

void Pathfinder::ShortenPointsByVisibility(const std::vector<Node*>& points, std::vector<tk::Vec2>& out) {
  for (const Node* n : points) out.push_back(n->position);
}

bool Pathfinder::FindPath(tk::Vec2 currentPosition, tk::Vec2 destination, std::vector<tk::Vec2>& points,
                          const tk::GameObject* associatedObject) {
  points.clear();
  const std::vector<Node*>* nodes = GetAStar(currentPosition, destination, associatedObject);
  if (!nodes) return false;
  ShortenPointsByVisibility(*nodes, points);
  return true;
}

std::optional<std::vector<tk::Vec2>> Pathfinder::FindPath(tk::Vec2 currentPosition, tk::Vec2 destination,
                                                          bool& isConnected, tk::GameObject* associatedObject) {
  std::vector<tk::Vec2> points;
  isConnected = FindPath(currentPosition, destination, points, associatedObject);
  if (!isConnected) return std::nullopt;
  return points;
}
