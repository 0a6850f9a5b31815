/*
 * Ties a collider's shape in the physics world to the time the component is enabled. Build picks a
 * body, lets the subclass make the shape through BuildShape and registers the result with the
 * physics system; Release undoes this. Refresh runs the two in turn, which is how changed values
 * reach a shape that already exists.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace tk {

TK_REGISTER_COMPONENT(Collider2D) {
  t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
  t.Field("friction", &Collider2D::friction).Field("bounciness", &Collider2D::bounciness);
  t.Field("density", &Collider2D::density);
  t.Op("SetTrigger", &Collider2D::SetTrigger);
}

std::vector<Vec2> Collider2D::BodyPoints(const std::vector<Vec2>& points, Vec2 origin, float angle, Vec2 scale) const {
  const Affine2 m = Affine2::TRS(origin, angle, {1, 1});
  std::vector<Vec2> out;
  out.reserve(points.size());
  // Offset is added before scaling, so it is in object units: point {1, 0} with offset {1, 0} and
  // scale {2, 1} gives {4, 0}, which is then rotated and moved.
  for (Vec2 p : points) out.push_back(m.Apply({(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y}));
  return out;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody_.get(); }

void Collider2D::Build() {
  system_ = PhysicsSystem::Of(scene());
  if (!system_) {
    Log::Warn("physics", gameObject()->Path() + ": no physics in this scene; the collider does nothing");
    return;
  }
  PhysicsWorld& world = system_->world();
  Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
  // A disabled Rigidbody2D counts as none, and the collider gets a static body of its own.
  if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
  BodyId body;
  Vec2 origin;
  float angle = 0;
  if (rb && !rb->EnsureBody().IsNull()) {
    rigidbody_ = rb;
    body = rb->body();
    // This object's origin and rotation as seen from the body's object.
    origin = rb->transform().InverseTransformPoint(transform().position());
    angle = transform().rotation() - rb->transform().rotation();
    Vec2 rs = rb->transform().lossyScale();
    // The inverse transform divided by the body object's scale, which the physics body does not
    // have, so it is multiplied back. With scale 2, a collider 3 world units away comes out as 1.5
    // and returns to 3.
    origin = {origin.x * std::fabs(rs.x), origin.y * std::fabs(rs.y)};
  } else {
    rigidbody_.reset();
    BodyDef def;
    def.kind = BodyKind::Static;
    def.position = syncedPosition_ = transform().position();
    def.angle = syncedRotation_ = transform().rotation();
    def.user = this;
    body = ownBody_ = world.CreateBody(def);
  }
  Vec2 s = transform().lossyScale();
  auto shape = BuildShape(world, body, origin, angle, {std::fabs(s.x), std::fabs(s.y)});
  // Two failures meet here: an error from BuildShape, and a success that carries a null shape id.
  if (!shape || shape->IsNull()) {
    Log::Error("physics", gameObject()->Path() + " " + Type().name + ": " +
                              (shape ? std::string("invalid shape") : shape.error().message));
    // A refused shape leaves nothing in the world for this collider to release later.
    if (!ownBody_.IsNull()) world.DestroyBody(ownBody_);
    ownBody_ = {};
    rigidbody_.reset();
    // With no system, Release returns at once and SetTrigger only stores its flag.
    system_ = nullptr;
    return;
  }
  shape_ = *shape;
  system_->AddShape(shape_, this, !ownBody_.IsNull());
}

// Can be called repeatedly, as when OnDestroy follows OnDisable: the handles are cleared, so a
// second call finds nothing to remove. The shape goes before the body that carries it.
void Collider2D::Release() {
  if (!system_) return;
  if (!shape_.IsNull()) {
    system_->RemoveShape(shape_, this);
    system_->world().RemoveShape(shape_);
  }
  if (!ownBody_.IsNull()) system_->world().DestroyBody(ownBody_);
  shape_ = {};
  ownBody_ = {};
  rigidbody_.reset();
}

void Collider2D::OnEnable() { Build(); }
void Collider2D::OnDisable() { Release(); }
void Collider2D::OnDestroy() { Release(); }

void Collider2D::Refresh() {
  // A disabled collider has no shape to rebuild; OnEnable will build one from the current values.
  if (!isActiveAndEnabled()) return;
  Release();
  Build();
}

void Collider2D::SetTrigger(bool trigger) {
  if (isTrigger == trigger) return;
  isTrigger = trigger;
  // Changes the live shape without a rebuild. Writing the isTrigger field directly does not reach
  // the shape until the next Build.
  if (system_ && !shape_.IsNull()) system_->world().SetShapeTrigger(shape_, trigger);
}

bool Collider2D::OverlapPoint(Vec2 world) const {
  if (!system_ || shape_.IsNull()) return false;
  for (const ShapeHit& h : system_->world().OverlapPoint(world, PhysicsLayers::kAll, true))
    if (h.shape == shape_) return true;
  return false;
}

}  // namespace tk
