// Splitting outlines into convex pieces Box2D accepts, and refusing broken ones.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PolygonSplitter.h"

using tk::PolygonSplitter;
using tk::Vec2;

namespace {
// Points run counter-clockwise from (r, 0), and the first one is not repeated at the end.
std::vector<Vec2> Regular(int n, float r) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    float a = 2 * tk::kPi * float(i) / float(n);
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}
}  // namespace

TEST(PolygonSplitter, SplitsIntoConvexPiecesCoveringTheOutline) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    size_t pieces;  // 0: more than one, any count
  };
  // An exact count is asked for only where the outline is convex with at most eight corners. The
  // second square must come down to one piece despite its winding, its repeated first point and
  // the extra point on an edge. The 12-gon is convex too, but has more than eight corners and must
  // still be cut.
  const std::vector<Case> cases = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"square clockwise, closed, with a midpoint", {{0, 0}, {0, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0, 0}}, 1},
      {"octagon", Regular(8, 1), 1},
      {"12-gon", Regular(12, 1), 0},
      {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0},
      {"comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0},
  };
  for (const auto& c : cases) {
    auto out = PolygonSplitter::Split(c.points);
    ASSERT_TRUE(out) << c.name << ": " << out.error().ToString();
    if (c.pieces) EXPECT_EQ(out->size(), c.pieces) << c.name;
    else EXPECT_GT(out->size(), 1u) << c.name;
    float area = 0;
    for (const auto& piece : *out) {
      EXPECT_LE(piece.size(), 8u) << c.name;
      EXPECT_TRUE(PolygonSplitter::IsConvex(piece)) << c.name;
      EXPECT_GT(PolygonSplitter::SignedArea2(piece), 0) << c.name << ": pieces are counter-clockwise";
      area += PolygonSplitter::SignedArea2(piece);
    }
    // Every piece counts as positive, so a lone gap or overlap would shift the sum. The outline's
    // own area is taken without its sign because a clockwise one comes out negative.
    EXPECT_NEAR(area, std::fabs(PolygonSplitter::SignedArea2(c.points)), 1e-3f) << c.name;
  }
}

TEST(PolygonSplitter, RefusesBadOutlines) {
  struct Case { const char* name; std::vector<Vec2> points; };
  // The bow tie's two halves cancel to zero area, but the outline named "crossing" has a nonzero
  // one, so a check on area alone would let it through.
  const std::vector<Case> bad = {
      {"empty", {}},
      {"two points", {{0, 0}, {1, 0}}},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"welded to two points", {{0, 0}, {0.001f, 0}, {1, 0}}},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
      {"crossing", {{0, 0}, {2, 2}, {2, 0}, {0, 1}}},
      {"not finite", {{0, 0}, {NAN, 0}, {1, 1}}},
  };
  for (const auto& c : bad) EXPECT_FALSE(PolygonSplitter::Split(c.points)) << c.name;
}
