// An edge collider: an open polyline of two-sided edges (ground and walls).
#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace tk {

class EdgeCollider2D : public Collider2D {
  TK_COMPONENT(EdgeCollider2D, Collider2D)
 public:
  std::vector<Vec2> points;

 protected:
  Result<ShapeId> BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) override;
};

}  // namespace tk
