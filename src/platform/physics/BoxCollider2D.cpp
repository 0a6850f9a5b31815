/*
 * Describes a box to the physics world from the collider's size, offset and material, with scale
 * applied here because the body has none.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace tk {

TK_REGISTER_COMPONENT(BoxCollider2D) { t.Field("size", &BoxCollider2D::size); }

Result<ShapeId> BoxCollider2D::BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) {
  BoxDef def;
  def.size = {size.x * scale.x, size.y * scale.y};
  Vec2 off{offset.x * scale.x, offset.y * scale.y};
  // Scaled first, then turned: offset {1, 0} under scale {2, 1} is {2, 0} before the rotation.
  def.offset = origin + Affine2::TRS({}, angle, {1, 1}).ApplyVector(off);
  def.angle = angle;
  def.isTrigger = isTrigger;
  def.material = Material();
  def.layer = gameObject()->layer;
  def.user = this;
  return world.AddBox(body, def);
}

}  // namespace tk
