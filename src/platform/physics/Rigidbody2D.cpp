#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace tk {

TK_REGISTER_COMPONENT(Rigidbody2D) {
  t.Field("bodyType", &Rigidbody2D::bodyType).Field("simulated", &Rigidbody2D::simulated);
  t.Field("mass", &Rigidbody2D::mass).Field("gravityScale", &Rigidbody2D::gravityScale);
  t.Field("fixedRotation", &Rigidbody2D::fixedRotation).Field("collisionGroup", &Rigidbody2D::collisionGroup);
  t.Op("MovePosition", &Rigidbody2D::MovePosition).Op("SetVelocity", &Rigidbody2D::SetVelocity);
  t.Op("SetSimulated", &Rigidbody2D::SetSimulated);
}

namespace {
BodyKind KindOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return BodyKind::Dynamic;
    case RigidbodyType2D::Kinematic: return BodyKind::Kinematic;
    case RigidbodyType2D::Static: return BodyKind::Static;
  }
  return BodyKind::Static;
}
}  // namespace

bool Rigidbody2D::GoingWithObject() const {
  for (const GameObject* o = gameObject(); o; o = o->parent())
    if (o->IsDestroyed()) return true;
  return false;
}

BodyId Rigidbody2D::EnsureBody() {
  if (!body_.IsNull()) return body_;
  system_ = PhysicsSystem::Of(scene());
  if (!system_) {
    Log::Warn("physics", gameObject()->Path() + ": no physics in this scene; Rigidbody2D does nothing");
    return {};
  }
  BodyDef def;
  def.kind = KindOf(bodyType);
  def.position = syncedPosition_ = transform().position();
  def.angle = syncedRotation_ = transform().rotation();
  def.gravityScale = gravityScale;
  def.fixedRotation = fixedRotation;
  def.simulated = simulated;
  def.group = collisionGroup;
  def.user = this;
  body_ = system_->world().CreateBody(def);
  if (bodyType == RigidbodyType2D::Dynamic && mass > 0) system_->world().SetMass(body_, mass);
  system_->AddBody(this);
  return body_;
}

void Rigidbody2D::OnEnable() {
  EnsureBody();
  // Colliders enabled before this body (same object, earlier in the list) move onto it.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->attachedRigidbody() != this) c->Refresh();
}

void Rigidbody2D::OnDisable() {
  if (system_ && !body_.IsNull()) {
    system_->RemoveBody(this);
    system_->world().DestroyBody(body_);
  }
  body_ = {};
  // Colliders fall back to static bodies of their own while this body is off; not when the body
  // goes with its object (or a parent of it): rebuilt then, a collider would ask this component,
  // still enabled, for a new body that nothing removes, left in the world for good.
  if (!IsDestroyed() && !GoingWithObject() && scene() && !scene()->tearingDown())
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
      if (c->isActiveAndEnabled()) c->Refresh();
}

void Rigidbody2D::OnDestroy() {}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType) return;
  bodyType = type;
  if (body_.IsNull() || !system_) return;
  // Box2D changes kinds in place only awkwardly: rebuild the body and its colliders. The
  // colliders go straight from the old body to the new one (through OnDisable they would first
  // fall back to static bodies of their own, each built and dropped again at once).
  std::vector<Collider2D*> attached;
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->attachedRigidbody() == this) attached.push_back(c);
  for (Collider2D* c : attached) c->Release();
  system_->RemoveBody(this);
  system_->world().DestroyBody(body_);
  body_ = {};
  EnsureBody();
  for (Collider2D* c : attached) c->Refresh();
}

void Rigidbody2D::SetCollisionGroup(int group) {
  collisionGroup = group;
  if (system_ && !body_.IsNull()) system_->world().SetBodyGroup(body_, group);
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated = on;
  if (system_ && !body_.IsNull()) system_->world().SetSimulated(body_, on);
}

void Rigidbody2D::SetMass(float m) {
  mass = m;
  if (system_ && !body_.IsNull() && bodyType == RigidbodyType2D::Dynamic) system_->world().SetMass(body_, m);
}

Vec2 Rigidbody2D::velocity() const {
  return system_ && !body_.IsNull() ? system_->world().GetLinearVelocity(body_) : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (system_ && !body_.IsNull()) system_->world().SetLinearVelocity(body_, v);
}

void Rigidbody2D::MovePosition(Vec2 target) {
  if (!system_ || body_.IsNull()) {
    transform().SetPosition(target);
    return;
  }
  system_->world().MovePosition(body_, target);
}

Vec2 Rigidbody2D::position() const {
  return system_ && !body_.IsNull() ? system_->world().GetPosition(body_) : transform().position();
}

}  // namespace tk
