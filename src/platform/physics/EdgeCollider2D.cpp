/*
 * Moves the polyline into body space, fills an EdgeDef with this component as its user pointer,
 * and hands it to PhysicsWorld::AddEdge, whose error goes back unchanged.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace tk {

TK_REGISTER_COMPONENT(EdgeCollider2D) { t.Field("points", &EdgeCollider2D::points); }

Result<ShapeId> EdgeCollider2D::BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) {
  EdgeDef def;
  def.points = BodyPoints(points, origin, angle, scale);
  def.isTrigger = isTrigger;
  def.material = Material();
  def.layer = gameObject()->layer;
  def.user = this;
  return world.AddEdge(body, def);
}

}  // namespace tk
