/*
 * Describes a circle to the physics world, placing its offset the same way as the box collider
 * does.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace tk {

TK_REGISTER_COMPONENT(CircleCollider2D) { t.Field("radius", &CircleCollider2D::radius); }

Result<ShapeId> CircleCollider2D::BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) {
  CircleDef def;
  // A circle cannot stretch, so the larger axis decides: radius 0.5 under scale {2, 3} becomes
  // 1.5.
  def.radius = radius * std::max(scale.x, scale.y);
  Vec2 off{offset.x * scale.x, offset.y * scale.y};
  def.offset = origin + Affine2::TRS({}, angle, {1, 1}).ApplyVector(off);
  def.isTrigger = isTrigger;
  def.material = Material();
  def.layer = gameObject()->layer;
  def.user = this;
  return world.AddCircle(body, def);
}

}  // namespace tk
