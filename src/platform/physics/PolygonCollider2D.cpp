#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace tk {

TK_REGISTER_COMPONENT(PolygonCollider2D) { t.Field("points", &PolygonCollider2D::points); }

Result<ShapeId> PolygonCollider2D::BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) {
  PolygonDef def;
  const Affine2 m = Affine2::TRS(origin, angle, {1, 1});
  for (Vec2 p : points) def.points.push_back(m.Apply({(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y}));
  def.isTrigger = isTrigger;
  def.material = Material();
  def.layer = gameObject()->layer;
  def.user = this;
  return world.AddPolygon(body, def);
}

}  // namespace tk
