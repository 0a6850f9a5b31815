// The lattice the generator lays out: positions, row length, neighbours by direction, the rim
// that a recheck marks invalid.
#include <gtest/gtest.h>

#include <cmath>

#include "NavGridFixture.h"
#include "platform/core/Log.h"

using navtest::NavGrid;
using Directions = AINavMeshGenerator::Directions;

namespace {
struct LatticeCase {
  const char* name;
  tk::Vec2 center, size;
  float p;
  int rowLength, rows;
  std::vector<float> rowY;       // every row's y
  float evenFirstX, oddFirstX;   // x of the first node of rows 0, 2, ... and 1, 3, ...
  float evenLastX, oddLastX;     // x of the last node (fillers sit past the right edge)
};

const LatticeCase kLattices[] = {
    // First row -1.5 .. 1.5 plus a filler at 2.5; rows 1, 3 start at the left edge.
    {"Four by two", {0, 0}, {4, 2}, 0.5f, 5, 4, {0.5f, 0, -0.5f, -1}, -1.5f, -2, 2.5f, 2},
    // Both kinds of row end with a filler past the edge.
    {"Odd width", {0, 0}, {4.5f, 1}, 0.5f, 6, 2, {0, -0.5f}, -1.75f, -2.25f, 3.25f, 2.75f},
    // An off-centre rectangle with a finer spacing.
    {"Off centre fine", {10, -3}, {2, 1}, 0.25f, 5, 4, {-2.75f, -3, -3.25f, -3.5f}, 9.25f, 9, 11.25f, 11},
};
}  // namespace

TEST_F(NavGrid, LaysOutRowsOfTheDiamondLattice) {
  for (const LatticeCase& c : kLattices) {
    SCOPED_TRACE(c.name);
    MakeGenerator(c.center, c.size, c.p);
    auto& grid = gen->Grid();
    ASSERT_EQ(gen->RowLength(), c.rowLength);
    ASSERT_EQ(grid.size(), size_t(c.rowLength * c.rows));
    for (int r = 0; r < c.rows; ++r) {
      const Node& first = *grid[size_t(r * c.rowLength)];
      const Node& last = *grid[size_t((r + 1) * c.rowLength - 1)];
      EXPECT_FLOAT_EQ(first.position.y, c.rowY[size_t(r)]) << "row " << r;
      EXPECT_FLOAT_EQ(first.position.x, r % 2 == 0 ? c.evenFirstX : c.oddFirstX) << "row " << r;
      EXPECT_FLOAT_EQ(last.position.x, r % 2 == 0 ? c.evenLastX : c.oddLastX) << "row " << r;
      for (int k = 1; k < c.rowLength; ++k)  // 2p apart along the row, all on the row's y
        EXPECT_FLOAT_EQ(grid[size_t(r * c.rowLength + k)]->position.x - grid[size_t(r * c.rowLength + k - 1)]->position.x,
                        2 * c.p);
    }
    scene.Find("/Nav")->SetActive(false);
    tk::Component::Destroy(scene.Find("/Nav"));
    scene.ProcessDestroys();
  }
}

TEST_F(NavGrid, NeighboursLieInTheirDirections) {
  MakeGenerator({0, 0}, {4, 3});  // six rows of five
  const float p = 0.5f;
  const tk::Vec2 offsets[8] = {{2 * p, 0}, {p, -p}, {0, -2 * p}, {-p, -p}, {-2 * p, 0}, {-p, p}, {0, 2 * p}, {p, p}};
  auto& grid = gen->Grid();
  ASSERT_EQ(grid.size(), 30u);
  int linked = 0;
  for (auto& n : grid)
    for (int d = 0; d < 8; ++d)
      if (Node* m = n->connections[size_t(d)]) {
        ++linked;
        EXPECT_NEAR(m->position.x - n->position.x, offsets[d].x, 1e-5f) << IndexOf(n.get()) << " dir " << d;
        EXPECT_NEAR(m->position.y - n->position.y, offsets[d].y, 1e-5f) << IndexOf(n.get()) << " dir " << d;
        EXPECT_EQ(m->connections[size_t((d + 4) % 8)], n.get()) << "links go both ways";
      }
  EXPECT_GT(linked, 150);

  // An interior node of an even row (index 11: row 2, second node) in direction order.
  const int expected[8] = {12, 17, 21, 16, 10, 6, 1, 7};
  for (int d = 0; d < 8; ++d) EXPECT_EQ(gen->GetNodeFromDirection(11, Directions(d), 5), grid[size_t(expected[d])].get());
}

TEST_F(NavGrid, NeighboursMissingAtTheEdges) {
  MakeGenerator({0, 0}, {4, 3});
  struct Missing { int index; Directions d; };
  const Missing cases[] = {
      {4, Directions::Right},       // last of a row
      {4, Directions::DownRight},   // last of an even row
      {4, Directions::UpRight},
      {10, Directions::Left},       // first of a row
      {5, Directions::DownLeft},    // first of an odd row
      {5, Directions::UpLeft},
      {2, Directions::Up},          // top rows
      {6, Directions::Up},
      {6, Directions::UpLeft},      // not first: row 0 above, but...
      {27, Directions::Down},       // bottom rows
      {29, Directions::DownRight},
      {-1, Directions::Right},      // indices outside the grid
      {30, Directions::Left},
      {11, Directions(8)},          // no such direction
  };
  for (const Missing& c : cases) {
    Node* n = gen->GetNodeFromDirection(c.index, c.d, 5);
    if (c.index == 6 && c.d == Directions::UpLeft) {
      EXPECT_EQ(n, gen->Grid()[0].get()) << "odd row, not first: up-left is i - L - 1";
      continue;
    }
    EXPECT_EQ(n, nullptr) << c.index << " dir " << int(c.d);
  }
  // Even rows do have down-left and up-left at their first node, odd rows right-hand diagonals
  // at their last.
  EXPECT_NE(gen->GetNodeFromDirection(10, Directions::DownLeft, 5), nullptr);
  EXPECT_NE(gen->GetNodeFromDirection(9, Directions::DownRight, 5), nullptr);
}

TEST_F(NavGrid, RecheckMarksTheRimInvalid) {
  MakeGenerator({0, 0}, {4, 4});  // eight rows of five
  auto& grid = gen->Grid();
  ASSERT_EQ(grid.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    int row = i / 5, col = i % 5;
    bool inside = row >= 2 && row <= 5 && col >= 1 && col <= 3;
    EXPECT_EQ(grid[size_t(i)]->valid, inside) << "node " << i;
    EXPECT_FALSE(grid[size_t(i)]->associatedObject) << "the rim has no obstacle";
  }
}

TEST_F(NavGrid, BadRectanglesGiveAnEmptyGridAndNoPath) {
  struct Bad { const char* name; tk::Vec2 size; float p; };
  const Bad cases[] = {{"zero spacing", {4, 4}, 0}, {"negative width", {-4, 4}, 0.5f},
                       {"no height", {4, 0}, 0.5f}, {"not a number", {NAN, 4}, 0.5f},
                       {"far too fine", {100, 100}, 0.001f}};
  std::vector<std::string> logged;
  auto previous = tk::Log::SetSink([&](tk::LogLevel, std::string_view module, std::string_view text) {
    logged.push_back(std::string(module) + ": " + std::string(text));
  });
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    logged.clear();
    MakeGenerator({0, 0}, c.size, c.p);
    EXPECT_TRUE(gen->Grid().empty());
    EXPECT_EQ(gen->FindClosestNode({0, 0}, false), nullptr);
    bool connected = true;
    EXPECT_TRUE(Path({0, 0}, {1, 1}, connected).empty());
    EXPECT_FALSE(connected);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0].rfind("pathfinding: /Nav: ", 0), 0u) << logged[0];
    scene.Tick(1 / 60.f);  // frames try again but log the same refusal only once
    scene.Tick(1 / 60.f);
    EXPECT_EQ(logged.size(), 1u);
    scene.Find("/Nav")->SetActive(false);
    tk::Component::Destroy(scene.Find("/Nav"));
    scene.ProcessDestroys();
  }
  tk::Log::SetSink(previous);
}
