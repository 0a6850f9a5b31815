#include "mechanics/pathfinding/Pathfinder.h"

#include <algorithm>

#include "mechanics/pathfinding/AINavMeshGenerator.h"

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

Node* Pathfinder::TakeBestOpen() {
  size_t best = 0;
  Node* current = openSet[0];
  for (size_t i = 1; i < openSet.size(); ++i) {
    Node* e = openSet[i];
    if (e->fCost() <= current->fCost() && e->hCost < current->hCost) {
      current = e;
      best = i;
    }
  }
  // Removal keeps the order of the rest: later scans depend on it.
  openSet.erase(openSet.begin() + std::ptrdiff_t(best));
  return current;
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
  openSet.clear();
  openSet.push_back(start);
  start->openStamp = gen;

  // 3. Expand until the goal is closed or nothing is open.
  while (!openSet.empty()) {
    Node* current = TakeBestOpen();
    current->openStamp = 0;
    current->closedStamp = gen;
    if (current == goal) break;
    for (Node* n : current->connections) {
      if (!n) continue;
      if (!n->UsableFor(obj) || n->closedStamp == gen) continue;
      float cost = current->gCost + tk::Vec2::Distance(current->position, n->position);
      bool open = n->openStamp == gen;
      if (cost < n->gCost || !open) {
        n->gCost = cost;
        n->hCost = Heuristic(*n, *goal);
        n->parent = current;
        if (!open) {
          openSet.push_back(n);
          n->openStamp = gen;
        }
      }
    }
  }

  // 4. Rebuild from the goal's parent links, which may be left from an earlier search.
  if (!goal->parent) return nullptr;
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
