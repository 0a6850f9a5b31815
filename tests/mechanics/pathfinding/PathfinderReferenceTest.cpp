// The path finder's open list (costs side by side, gaps, compaction) against the plain list the
// search is defined on: a vector scanned in order, entries erased in place. Larger grids with
// scattered walls, so that open lists grow long enough to be compacted.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "NavGridFixture.h"
#include "platform/core/Random.h"

using navtest::NavGrid;

namespace {
// The search exactly as the game defines it, on the generator's nodes.
std::vector<tk::Vec2> PlainSearch(AINavMeshGenerator& gen, tk::Vec2 from, tk::Vec2 to) {
  Node* start = gen.FindClosestNode(from, false);
  Node* goal = gen.FindClosestNode(to, true);
  if (!start || !goal) return {};
  std::vector<Node*> open{start};
  std::set<Node*> closed;
  while (!open.empty()) {
    size_t best = 0;
    for (size_t i = 1; i < open.size(); ++i)
      if (open[i]->fCost() <= open[best]->fCost() && open[i]->hCost < open[best]->hCost) best = i;
    Node* current = open[best];
    open.erase(open.begin() + std::ptrdiff_t(best));
    closed.insert(current);
    if (current == goal) break;
    for (Node* n : current->connections) {
      if (!n || (!n->valid && n->associatedObject) || closed.count(n)) continue;
      float cost = current->gCost + tk::Vec2::Distance(current->position, n->position);
      bool isOpen = std::find(open.begin(), open.end(), n) != open.end();
      if (cost < n->gCost || !isOpen) {
        n->gCost = cost;
        n->hCost = tk::Vec2::Distance(n->position, goal->position);
        n->parent = current;
        if (!isOpen) open.push_back(n);
      }
    }
  }
  if (!goal->parent) return {};
  std::vector<Node*> chain;
  std::set<Node*> met;
  for (Node* n = goal; n && met.insert(n).second; n = n->parent) chain.push_back(n);
  std::reverse(chain.begin(), chain.end());
  if (chain.front() != start) return {};
  std::vector<tk::Vec2> out;
  for (Node* n : chain) out.push_back(n->position);
  return out;
}
}  // namespace

TEST_F(NavGrid, SearchMatchesThePlainOpenListOnLargeGrids) {
  tk::Random random(7);
  int longPaths = 0;
  for (int layout = 0; layout < 12; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    for (int w = 0; w < 14; ++w)
      Wall({random.Range(-4.f, 4.f), random.Range(-7.f, 7.f)}, {random.Range(0.2f, 2.5f), random.Range(0.2f, 1.f)});
    MakeGenerator({0, 0}, {9, 15}, layout % 2 ? 0.25f : 0.5f);
    for (int q = 0; q < 6; ++q) {
      tk::Vec2 from{random.Range(-4.5f, 4.5f), random.Range(-7.5f, 7.5f)};
      tk::Vec2 to{random.Range(-4.5f, 4.5f), random.Range(-7.5f, 7.5f)};
      gen->Refresh();
      std::vector<tk::Vec2> expected = PlainSearch(*gen, from, to);
      gen->Refresh();
      bool connected = false;
      EXPECT_EQ(Path(from, to, connected), expected);
      EXPECT_EQ(connected, !expected.empty());
      longPaths += expected.size() > 10 ? 1 : 0;
    }
    // Without a recheck between them, a second search sees the first one's links in both.
    gen->Refresh();
    PlainSearch(*gen, {-4, -7}, {4, 7});
    std::vector<tk::Vec2> staleExpected = PlainSearch(*gen, {0, 0}, {4, 7});
    gen->Refresh();
    bool connected = false;
    Path({-4, -7}, {4, 7}, connected);
    EXPECT_EQ(Path({0, 0}, {4, 7}, connected), staleExpected);
    std::vector<tk::GameObject*> roots;
    for (auto& r : scene.roots()) roots.push_back(r.get());
    for (auto* r : roots) tk::Component::Destroy(r);
    scene.ProcessDestroys();
  }
  EXPECT_GT(longPaths, 24) << "the layouts should mostly leave long ways open";
}
