/*
 * Keeps scene objects and the physics world in step. Components register their bodies and shapes
 * here; FixedStep then pushes poses changed by code into the world, steps it, copies simulated
 * poses back and delivers contact events. The synced pose stored on each component is what tells a
 * move made by code from one made by the simulation. Bodies that belong to a collider alone are
 * pushed into the world but not written back.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tk {
namespace {
// Replaces any layers the caller put in def by the game's current ones; the world keeps this copy.
PhysicsWorldDef WithGameLayers(PhysicsWorldDef def) {
  def.layers = Physics2D::Layers();
  return def;
}
// The first limit is on the squared length, so 1e-12 means a distance of 1e-6. Smaller differences
// count as rounding and do not cause a teleport.
bool Moved(Vec2 a, Vec2 b, float ra, float rb) {
  return (a - b).SqrLength() > 1e-12f || std::fabs(ra - rb) > 1e-5f;
}
void SendTrigger(GameObject* o, Collider2D* other, bool enter) {
  if (!o) return;
  Ref<GameObject> keep(o);
  // A handler may destroy the object or change its component list, so keep and the size are read
  // again before each component, and an index is used instead of an iterator.
  for (size_t i = 0; keep && i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (enter) c->OnTriggerEnter2D(other);
    else c->OnTriggerExit2D(other);
  }
}
void SendCollision(GameObject* o, const Collision2D& col, bool enter) {
  if (!o) return;
  Ref<GameObject> keep(o);
  // The same precautions as in SendTrigger apply: handlers may alter the object while it is being
  // walked.
  for (size_t i = 0; keep && i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (enter) c->OnCollisionEnter2D(col);
    else c->OnCollisionExit2D(col);
  }
}
// The objects that hear about a collider's contacts: its own, and its body's when different.
template <class F>
void ForReceivers(Collider2D* c, F&& f) {
  GameObject* own = c->gameObject();
  f(own);
  if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->gameObject() != own) f(rb->gameObject());
}
}  // namespace

PhysicsSystem::PhysicsSystem(Scene& scene, const PhysicsWorldDef& def) : scene_(scene), world_(WithGameLayers(def)) {
  scene_.AddSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
  // Components outliving the world forget their bodies and shapes (the world frees them all).
  for (auto& rb : bodies_)
    if (rb) {
      rb->system_ = nullptr;
      rb->body_ = {};
    }
  // Only colliders still attached to this system are reset; one whose system_ has changed since
  // keeps its handles.
  for (auto& [id, c] : shapes_)
    if (c && c->system_ == this) {
      c->system_ = nullptr;
      c->shape_ = {};
      c->ownBody_ = {};
    }
  scene_.RemoveSystem(this);
}

void PhysicsSystem::AddBody(Rigidbody2D* rb) {
  if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.emplace_back(rb);
}
void PhysicsSystem::RemoveBody(Rigidbody2D* rb) { std::erase(bodies_, rb); }

void PhysicsSystem::AddShape(ShapeId id, Collider2D* c, bool ownsBody) {
  shapes_[id] = c;
  if (ownsBody && std::find(ownBodies_.begin(), ownBodies_.end(), c) == ownBodies_.end()) ownBodies_.emplace_back(c);
}

// The map entry stays for now, so that ColliderOf can still resolve the exits of this shape. A new
// shape in the same slot has another generation and therefore another key.
void PhysicsSystem::RemoveShape(ShapeId id, Collider2D* c) {
  released_.push_back(id);
  std::erase(ownBodies_, c);
}

Collider2D* PhysicsSystem::ColliderOf(ShapeId id) const {
  auto it = shapes_.find(id);
  return it == shapes_.end() ? nullptr : it->second.get();
}

void PhysicsSystem::SyncTransforms() {
  // Dead references go first, because the sync loops below dereference every entry without a test.
  std::erase_if(bodies_, [](auto& r) { return !r; });
  std::erase_if(ownBodies_, [](auto& r) { return !r; });
  // A body whose object was moved by code since the last sync jumps to the object.
  auto sync = [&](BodyId body, Transform& t, Vec2& syncedPos, float& syncedRot) {
    if (body.IsNull()) return;
    Vec2 p = t.position();
    float r = t.rotation();
    if (!Moved(p, syncedPos, r, syncedRot)) return;
    // SetTransform also cancels a pending MovePosition, so a pose set on the object wins over a
    // move requested earlier.
    world_.SetTransform(body, p, r);
    syncedPos = p;
    syncedRot = r;
  };
  for (auto& ref : bodies_) sync(ref->body_, ref->transform(), ref->syncedPosition_, ref->syncedRotation_);
  for (auto& ref : ownBodies_) sync(ref->ownBody_, ref->transform(), ref->syncedPosition_, ref->syncedRotation_);
}

void PhysicsSystem::WriteBack() {
  for (auto& ref : bodies_) {
    Rigidbody2D* rb = ref.get();
    if (!rb || rb->body_.IsNull() || rb->bodyType == RigidbodyType2D::Static || !rb->simulated) continue;
    Vec2 p = world_.GetPosition(rb->body_);
    float r = world_.GetAngle(rb->body_);
    rb->transform().SetPosition(p);
    if (!rb->fixedRotation) rb->transform().SetRotation(r);
    // Reads the pose back from the transform instead of storing p and r, so that rounding there,
    // or a rotation left alone because of fixedRotation, is not taken for a move by code at the
    // next sync.
    rb->syncedPosition_ = rb->transform().position();
    rb->syncedRotation_ = rb->transform().rotation();
  }
}

void PhysicsSystem::Dispatch(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) {
    // A side whose collider is gone hears nothing, and the other side is not told about it.
    Ref<Collider2D> a(ColliderOf(e.a)), b(ColliderOf(e.b));
    if (!a || !b) continue;
    const bool enter = e.IsEnter();
    if (e.IsTrigger()) {
      // A handler may destroy either collider, so the references are tested again before each
      // delivery and before turning to the other side.
      ForReceivers(a.get(), [&](GameObject* o) { if (b) SendTrigger(o, b.get(), enter); });
      if (a && b) ForReceivers(b.get(), [&](GameObject* o) { if (a) SendTrigger(o, a.get(), enter); });
    } else {
      ForReceivers(a.get(), [&](GameObject* o) {
        if (b) SendCollision(o, Collision2D{b.get(), b->gameObject(), e.point, e.normal}, enter);
      });
      if (a && b)
        ForReceivers(b.get(), [&](GameObject* o) {
          // The event's normal points from a toward b. Negating it here gives b's receivers a
          // normal that points from their side toward the other collider, as a's receivers get.
          if (a) SendCollision(o, Collision2D{a.get(), a->gameObject(), e.point, -e.normal}, enter);
        });
    }
  }
}

void PhysicsSystem::FixedStep(Scene&, float dt) {
  SyncTransforms();
  world_.Step(dt);
  WriteBack();
  Dispatch(world_.TakeContactEvents());
  for (ShapeId id : released_) shapes_.erase(id);
  released_.clear();
}

}  // namespace tk
