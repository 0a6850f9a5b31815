// A box collider: full width and height in the object's units.
#pragma once
#include "platform/physics/Collider2D.h"

namespace tk {

class BoxCollider2D : public Collider2D {
  TK_COMPONENT(BoxCollider2D, Collider2D)
 public:
  Vec2 size{1, 1};

 protected:
  Result<ShapeId> BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) override;
};

}  // namespace tk
