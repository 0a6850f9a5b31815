// PolygonSplitter: turns an authored outline (any simple polygon, convex or not, any number of
// points) into convex pieces of at most a given number of vertices, which is what Box2D takes.
// Pure geometry with no state: callable from anywhere, including tests and tools.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace tk {

class PolygonSplitter {
 public:
  using Piece = std::vector<Vec2>;

  // Splits `points` (either winding; closing duplicate and collinear points allowed) into convex
  // counter-clockwise pieces of at most maxVertices (>= 3) vertices. A convex outline with few
  // enough points comes back as one piece. Refuses fewer than 3 distinct points, non-finite
  // values, a zero area and a self-intersecting outline.
  static Result<std::vector<Piece>> Split(const std::vector<Vec2>& points, int maxVertices = 8);

  // Whether `points` (counter-clockwise) turn left or go straight at every corner.
  static bool IsConvex(const std::vector<Vec2>& points);
  // Twice the signed area: positive for counter-clockwise.
  static float SignedArea2(const std::vector<Vec2>& points);
};

}  // namespace tk
