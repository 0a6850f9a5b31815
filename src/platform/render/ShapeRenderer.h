// A filled shape with an optional edge: a polygon (convex or not: ground and walls), a circle or
// a box, in the object's space.
#pragma once
#include <vector>

#include "platform/render/Renderer.h"

namespace tk {

enum class ShapeKind { Polygon, Circle, Box };

class ShapeRenderer : public Renderer {
  TK_COMPONENT(ShapeRenderer, Renderer)
 public:
  ShapeKind kind = ShapeKind::Polygon;
  std::vector<Vec2> points;  // Polygon
  float radius = 0.5f;       // Circle
  Vec2 size{1, 1};           // Box
  Color fillColor = Color::White();
  Color edgeColor = Color::Black();
  float edgeWidth = 0;       // world units; 0 draws no edge

  void Draw(Graphics& g) override;
  bool CoversView(const Graphics& g) override;
  // The outline in world space (circles as a 48-gon).
  std::vector<Vec2> WorldOutline() const;
  // The same into `out` (replaced), without allocating once it has room.
  void WorldOutline(std::vector<Vec2>& out) const;

 private:
  std::vector<Vec2> outline_;  // this frame's, reused
};

}  // namespace tk

TK_ENUM(tk::ShapeKind, "Polygon", "Circle", "Box")
