// A circle collider: radius in the object's units (scaled by the larger world scale axis).
#pragma once
#include "platform/physics/Collider2D.h"

namespace tk {

class CircleCollider2D : public Collider2D {
  TK_COMPONENT(CircleCollider2D, Collider2D)
 public:
  float radius = 0.5f;

 protected:
  Result<ShapeId> BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) override;
};

}  // namespace tk
