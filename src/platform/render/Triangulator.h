// Splits a simple polygon (convex or concave, either winding) into triangles by ear clipping.
// Pure geometry: no SDL. Self-intersecting or degenerate outlines never loop forever: they
// give whatever triangles can be clipped, possibly none.
#pragma once
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace tk {

class Triangulator {
 public:
  // Indices into `points`, three per triangle. Repeated and collinear points are skipped.
  static std::vector<int> Triangulate(std::span<const Vec2> points);
  // Twice the signed area (positive for counter-clockwise in a y-up frame).
  static float SignedArea2(std::span<const Vec2> points);
};

}  // namespace tk
