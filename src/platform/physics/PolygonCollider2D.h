// A polygon collider: any simple outline in the object's units (split into convex parts).
#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace tk {

class PolygonCollider2D : public Collider2D {
  TK_COMPONENT(PolygonCollider2D, Collider2D)
 public:
  std::vector<Vec2> points;

 protected:
  Result<ShapeId> BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) override;
};

}  // namespace tk
