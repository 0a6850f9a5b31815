/*
 * Turns the component's outline into one physics shape, handing AddPolygon's error for a refused
 * outline back to the caller.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace tk {

TK_REGISTER_COMPONENT(PolygonCollider2D) { t.Field("points", &PolygonCollider2D::points); }

Result<ShapeId> PolygonCollider2D::BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) {
  PolygonDef def;
  def.points = BodyPoints(points, origin, angle, scale);
  def.isTrigger = isTrigger;
  def.material = Material();
  def.layer = gameObject()->layer;
  // An untyped pointer without ownership, so the shape should go before this collider does.
  def.user = this;
  return world.AddPolygon(body, def);
}

}  // namespace tk
