/*
 * Checks a polygon triangulator by properties rather than by exact index lists, so another valid
 * split of the same outline still passes. Each outline's triangles must be few enough, turn the
 * same way and add up to the outline's area. Degenerate outlines must return no triangles, and a
 * self-crossing one only has to return whole triples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Triangulator.h"

using namespace tk;

namespace {

// Half the cross product of two edges, positive when a, b, c turn counterclockwise with y up.
// (0,0), (2,0), (2,2) gives 0.5 * (2*2 - 0*2) = 2.
float TriangleArea(const std::vector<Vec2>& p, const std::vector<int>& t, size_t k) {
  Vec2 a = p[size_t(t[k])], b = p[size_t(t[k + 1])], c = p[size_t(t[k + 2])];
  return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

}  // namespace

TEST(Triangulator, CoversConvexAndConcaveOutlinesExactly) {
  struct Case { const char* name; std::vector<Vec2> points; size_t triangles; };
  const std::vector<Case> cases = {
      {"square ccw", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2},
      {"square cw", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 2},
      {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 4},
      {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 10},
      {"ground with a pit", {{-3, -2}, {3, -2}, {3, 0}, {1, 0}, {0.5f, -1}, {-0.5f, -1}, {-1, 0}, {-3, 0}}, 6},
      {"collinear and repeated points", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 3},
  };
  for (const auto& c : cases) {
    std::vector<int> tris = Triangulator::Triangulate(c.points);
    ASSERT_EQ(tris.size() % 3, 0u) << c.name;
    // An upper bound, since corners on a straight edge may be dropped. The last case lists 7
    // points but 5 distinct ones, hence 3.
    EXPECT_LE(tris.size() / 3, c.triangles) << c.name;  // n - 2 for n distinct corners
    // Every triangle turns the same way and together they have the outline's area: no
    // overlaps, no triangle outside a concave notch.
    float sum = 0;
    for (size_t k = 0; k < tris.size(); k += 3) {
      float a = TriangleArea(c.points, tris, k);
      // Holds for the clockwise square too, so the output's winding doesn't depend on the input's.
      EXPECT_GT(a, 0) << c.name << " triangle " << k / 3;
      sum += a;
    }
    EXPECT_NEAR(sum, std::fabs(Triangulator::SignedArea2(c.points)) * 0.5f, 1e-4f) << c.name;
  }
}

TEST(Triangulator, DegenerateInputGivesNothingAndEnds) {
  EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vec2>{}).empty());
  EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
  EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vec2>{{0, 0}, {NAN, 1}, {2, 0}}).empty());
  // A bow tie crosses itself: whatever comes out, the call returns.
  auto bowTie = Triangulator::Triangulate(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  EXPECT_EQ(bowTie.size() % 3, 0u);
}
