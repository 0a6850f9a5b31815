// Searches over a generated grid with walls and terrain from physics: blocking, removal, the
// rechecks, snapping of the ends, tie-breaking and the links left between searches.
#include <gtest/gtest.h>

#include <set>

#include "NavGridFixture.h"

using navtest::NavGrid;

namespace {
// Even rows (y = 2.5, 1.5, ...) at half-integer x with a filler at 3.5; odd rows (y = 2, 1, ...)
// at integer x from -3 to 3.
constexpr tk::Vec2 kCenter{0, 0}, kSize{6, 6};
using Points = std::vector<tk::Vec2>;
}  // namespace

TEST_F(NavGrid, WallsFromPhysicsBlockNodesOnlyAfterARecheck) {
  MakeGenerator(kCenter, kSize);
  bool connected = false;
  EXPECT_EQ(Path({-1, 0}, {1, 0}, connected), (Points{{-1, 0}, {0, 0}, {1, 0}})) << "straight along the row";
  EXPECT_TRUE(connected);

  tk::GameObject* wall = Wall({0, 0}, {0.2f, 0.2f});
  EXPECT_TRUE(At({0, 0})->valid) << "not seen before the recheck";
  gen->Refresh();
  Node* blocked = At({0, 0});
  EXPECT_FALSE(blocked->valid);
  EXPECT_EQ(blocked->associatedObject.get(), wall);
  int byObstacle = 0;
  for (auto& n : gen->Grid()) byObstacle += n->associatedObject ? 1 : 0;
  EXPECT_EQ(byObstacle, 1) << "only nodes within reach of the collider";

  Points around = Path({-1, 0}, {1, 0}, connected);
  ASSERT_TRUE(connected);
  ASSERT_EQ(around.size(), 4u);
  for (tk::Vec2 p : around) EXPECT_NE(p, tk::Vec2(0, 0));

  // A walker allowed through this wall goes straight through it.
  gen->Refresh();
  EXPECT_EQ(Path({-1, 0}, {1, 0}, connected, wall), (Points{{-1, 0}, {0, 0}, {1, 0}}));
}

TEST_F(NavGrid, EqualWaysRoundGoToTheEarlierOpenEntry) {
  // A wall on (0, 0) leaves two equally long ways round it. Neighbours are opened in direction
  // order (right, down-right, down, down-left, left, up-left, up, up-right), and of two open
  // entries with equal fCost and hCost the earlier is taken: the way found depends on the heading.
  MakeGenerator(kCenter, kSize);
  Wall({0, 0}, {0.2f, 0.2f});
  struct Case { const char* name; tk::Vec2 from, to; Points path; };
  const Case cases[] = {
      {"east: below", {-1, 0}, {1, 0}, {{-1, 0}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {1, 0}}},
      {"west: below", {1, 0}, {-1, 0}, {{1, 0}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-1, 0}}},
      {"south: right", {0, 1}, {0, -1}, {{0, 1}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0, -1}}},
      {"north: left", {0, -1}, {0, 1}, {{0, -1}, {-0.5f, -0.5f}, {-0.5f, 0.5f}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gen->Refresh();
    bool connected = false;
    EXPECT_EQ(Path(c.from, c.to, connected), c.path);
    EXPECT_TRUE(connected);
  }
}

TEST_F(NavGrid, NoPathToAGoalWalledIn) {
  MakeGenerator(kCenter, kSize);
  // Every neighbour of (1, 0) is covered; (1, 0) itself stays free.
  Wall({0.25f, 0}, {0.7f, 1.1f}, "West");
  Wall({1.75f, 0}, {0.7f, 1.1f}, "East");
  Wall({1, 1}, {0.3f, 0.3f}, "North");
  Wall({1, -1}, {0.3f, 0.3f}, "South");
  gen->Refresh();
  ASSERT_TRUE(At({1, 0})->valid);
  bool connected = true;
  auto r = AINavMeshGenerator::pathfinder->FindPath(tk::Vec2{-2, 0}, tk::Vec2{1, 0}, connected);
  EXPECT_FALSE(r.has_value());
  EXPECT_FALSE(connected);
  Points buffer{{9, 9}};
  EXPECT_FALSE(AINavMeshGenerator::pathfinder->FindPath({-2, 0}, {1, 0}, buffer));
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(AINavMeshGenerator::pathfinder->FindPath({-2, 1}, {-2, -1}, buffer)) << "the rest is connected";
}

TEST_F(NavGrid, AcrossTheWholeGridTerrainSeparatesWhileObstaclesLeaveTheRim) {
  bool connected = true;
  {
    // Terrain removes the columns x = -0.5, 0, 0.5: too wide to step over.
    tk::GameObject* strip = Terrain({0, 0}, {1.2f, 7});
    MakeGenerator(kCenter, kSize);
    EXPECT_TRUE(Path({-2, 0}, {2, 0}, connected).empty());
    EXPECT_FALSE(connected);
    tk::Component::Destroy(strip);
    tk::Component::Destroy(gen->gameObject());
    scene.ProcessDestroys();
  }
  // The same strip as an obstacle: the border rows under it were already invalid for the rim, so
  // they keep no obstacle and a search with none goes round through them.
  Wall({0, 0}, {1.2f, 7});
  MakeGenerator(kCenter, kSize);
  Points path = Path({-2, 0}, {2, 0}, connected);
  EXPECT_TRUE(connected);
  ASSERT_FALSE(path.empty());
  for (tk::Vec2 p : path)
    if (p.x > -0.6f && p.x < 0.6f) {
      EXPECT_TRUE(p.y >= 2 || p.y <= -2.5f) << p.x << ", " << p.y;
    }
}

TEST_F(NavGrid, EndsSnapToTheNearestNodeThatMayBeUsed) {
  MakeGenerator(kCenter, kSize);
  Wall({0, 0}, {0.2f, 0.2f});
  struct Case { const char* name; tk::Vec2 from, to; bool connected; tk::Vec2 first, last; };
  const Case cases[] = {
      // Off the grid: the nearest node is a filler on the rim, invalid but with no obstacle.
      {"goal beyond the edge", {0, 1}, {10, 0}, true, {0, 1}, {3.5f, 0.5f}},
      {"start beyond the corner", {-9, 9}, {0, 1}, true, {-2.5f, 2.5f}, {0, 1}},
      // On the obstacle: the goal moves to the nearest free node (the first of four at equal
      // distance in grid order), while the start stays where the walker is.
      {"goal on the wall", {-2, 0}, {0, 0}, true, {-2, 0}, {-0.5f, 0.5f}},
      {"start on the wall", {0, 0}, {2, 0}, true, {0, 0}, {2, 0}},
      {"between nodes", {-1.1f, 0.2f}, {1.2f, -0.1f}, true, {-1, 0}, {1, 0}},
      // One node for both ends: the goal has no parent, so there is no path.
      {"same node", {1, 1}, {1.1f, 1.05f}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gen->Refresh();
    bool connected = !c.connected;
    Points path = Path(c.from, c.to, connected);
    EXPECT_EQ(connected, c.connected);
    if (!c.connected) {
      EXPECT_TRUE(path.empty());
      continue;
    }
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), c.first);
    EXPECT_EQ(path.back(), c.last);
  }
}

TEST_F(NavGrid, LinksLeftByAnEarlierSearchGiveNoPathUntilTheRecheck) {
  MakeGenerator(kCenter, kSize);
  bool connected = false;
  EXPECT_EQ(Path({-2, 0}, {2, 0}, connected), (Points{{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}));
  // (0, 0) still points back to (-1, 0): the rebuilt path runs past this search's start.
  EXPECT_TRUE(Path({0, 0}, {2, 0}, connected).empty());
  EXPECT_FALSE(connected);
  gen->Refresh();
  EXPECT_EQ(Path({0, 0}, {2, 0}, connected), (Points{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_TRUE(connected);
}

TEST_F(NavGrid, TerrainRemovesNodesForGood) {
  gen = nullptr;
  tk::GameObject* terrain = Terrain({1.5f, -1.5f}, {1.2f, 1.2f});
  MakeGenerator(kCenter, kSize);
  const auto& grid = gen->Grid();
  EXPECT_EQ(grid.size(), size_t(7 * 12 - 5));
  for (tk::Vec2 gone : {tk::Vec2{1, -1}, {2, -1}, {1.5f, -1.5f}, {1, -2}, {2, -2}}) EXPECT_EQ(At(gone), nullptr);
  std::set<const Node*> live;
  for (auto& n : grid) live.insert(n.get());
  for (auto& n : grid)
    for (Node* c : n->connections)
      if (c) {
        EXPECT_TRUE(live.count(c)) << "a link to a removed node";
      }
  // The rim of the hole is invalid like the border, with no obstacle.
  for (tk::Vec2 rim : {tk::Vec2{1, 0}, {0.5f, -1.5f}, {2.5f, -1.5f}, {1.5f, -0.5f}}) {
    ASSERT_NE(At(rim), nullptr);
    EXPECT_FALSE(At(rim)->valid);
    EXPECT_FALSE(At(rim)->associatedObject);
  }
  EXPECT_TRUE(At({0, 0})->valid);

  tk::Component::Destroy(terrain);
  scene.ProcessDestroys();
  gen->Refresh();
  EXPECT_EQ(grid.size(), size_t(7 * 12 - 5)) << "removed nodes never come back";
  EXPECT_FALSE(At({1, 0})->valid);
}

TEST_F(NavGrid, FramesRecheckEveryUpdateInterval) {
  MakeGenerator(kCenter, kSize);
  scene.Tick(1 / 60.f);  // Start: grid generated anew, timer wound up
  EXPECT_EQ(AINavMeshGenerator::instance, gen);
  tk::GameObject* wall = Wall({0, 0}, {0.2f, 0.2f});
  for (int i = 0; i < 3; ++i) scene.Tick(1 / 60.f);
  EXPECT_TRUE(At({0, 0})->valid) << "0.067 s: not yet";
  for (int i = 0; i < 4; ++i) scene.Tick(1 / 60.f);
  EXPECT_FALSE(At({0, 0})->valid) << "0.13 s: rechecked";
  EXPECT_GT(gen->updateTimer, 0);

  tk::Component::Destroy(wall);
  for (int i = 0; i < 7; ++i) scene.Tick(1 / 60.f);
  EXPECT_TRUE(At({0, 0})->valid) << "the obstacle is gone";
}
