// Builds triangle lists (SDL_Vertex, three per triangle) for lines, polygons and circles
// from points already in pixels. Pure: no renderer needed; Graphics feeds the result to
// SDL_RenderGeometry. Appends to `out` and never fails (bad input just adds nothing).
#pragma once
#include <SDL.h>

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace tk {

class ShapeBuilder {
 public:
  // A polyline `width` pixels wide (at least 1), coloured from `start` to `end` along its
  // length, mitred at the joints; `closed` adds the segment back to the first point.
  static void Polyline(std::span<const Vec2> px, float width, Color start, Color end, bool closed,
                       std::vector<SDL_Vertex>& out);
  // A filled simple polygon (convex or concave).
  static void Polygon(std::span<const Vec2> px, Color color, std::vector<SDL_Vertex>& out);
  // A filled circle as a fan; segments 0 picks a count from the radius.
  static void Circle(Vec2 center, float radius, Color color, int segments,
                     std::vector<SDL_Vertex>& out);
  static SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
};

}  // namespace tk
