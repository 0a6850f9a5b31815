// The Box2D-backed world. Owns the b2World and all bodies; every call is made outside Step
// (asserted for the ones that change the world). See PhysicsWorld.h.
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/physics/PolygonSplitter.h"

namespace tk {

namespace {

constexpr std::string_view kModule = "physics";
// The longest ray handed to Box2D; greater distances are cut to it.
constexpr float kMaxRayDistance = 1e6f;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 TK(b2Vec2 v) { return {v.x, v.y}; }
b2BodyType B2(BodyKind k) {
  switch (k) {
    case BodyKind::Kinematic: return b2_kinematicBody;
    case BodyKind::Dynamic: return b2_dynamicBody;
    default: return b2_staticBody;
  }
}
// Guards the values that go into Box2D: one NaN or infinity would spread through the solver into
// the poses of other bodies.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Fixtures carry their shape handle in Box2D's user data (never a pointer into our tables, which
// move when they grow): packed whole where a pointer has 64 bits. Where it has 32 (the web build)
// the index alone: a fixture lives only as long as its shape, whose generation the table holds.
constexpr bool kWholeHandle = sizeof(uintptr_t) >= 8;
// Index 5 with generation 2 becomes 0x0000000200000005. The cast to 64 bits must come before the
// shift, since shifting a 32-bit value by 32 is undefined. Unpack is the inverse.
uintptr_t Pack(ShapeId id) {
  if constexpr (kWholeHandle) return (uint64_t(id.generation) << 32) | id.index;
  return id.index;
}

// Lets a lambda serve as a Box2D query callback. Returning true continues the search, so the
// lambdas below also return true for fixtures they skip.
struct QueryFn : b2QueryCallback {
  std::function<bool(b2Fixture*)> fn;
  bool ReportFixture(b2Fixture* f) override { return fn(f); }
};
// The returned number steers Box2D's walk along the ray: the lambdas below use -1 to ignore a
// fixture, 1 to leave the ray at full length and the hit's fraction to shorten it.
struct RayFn : b2RayCastCallback {
  std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> fn;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return fn(f, p, n, fraction);
  }
};

// Layers, then collision groups: Box2D's groupIndex carries the body's group, and this rule
// replaces Box2D's own reading of it (two different groups never touch, one group touches as
// the layers say).
bool FiltersCollide(const b2Fixture* a, const b2Fixture* b) {
  const b2Filter& fa = a->GetFilterData();
  const b2Filter& fb = b->GetFilterData();
  // Groups 1 and 2 are refused here; 3 and 3, or 0 and 2, go on to the layer test.
  if (fa.groupIndex != 0 && fb.groupIndex != 0 && fa.groupIndex != fb.groupIndex) return false;
  // Both masks must agree, so a pair is refused if either fixture's layer excludes the other.
  return (fa.maskBits & fb.categoryBits) != 0 && (fb.maskBits & fa.categoryBits) != 0;
}

// Box2D stores the group in 16 bits. Negative groups become 0, which is none, and 40000 becomes
// 32767, so groups above that limit count as the same group.
int16_t GroupOf(int group) { return int16_t(std::clamp(group, 0, 32767)); }

}  // namespace

// Box2D asks this before it makes a contact of a new pair (and again after a refilter): a pair
// it refuses never enters either body's contact list, which Box2D walks for every pair offered.
class PhysicsWorld::GroupFilter : public b2ContactFilter {
 public:
  // The trigger sweep calls the same function, so pairs found by Box2D and pairs found by the
  // sweep follow one rule.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return FiltersCollide(a, b); }
};

// Box2D's contact callbacks, run inside b2World::Step or inside fixture/body destruction:
// they only record into the tracker, never call user code.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* c) override {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    // One sensor is enough to make the pair a trigger pair, which carries no point or normal.
    bool trigger = fa->IsSensor() || fb->IsSensor();
    Vec2 point, normal;
    int count = 0;
    if (!trigger) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      count = c->GetManifold()->pointCount;
      for (int i = 0; i < count; ++i) point += TK(wm.points[i]);
      // Contact points (0, 0) and (2, 0) give a mean of (1, 0). With no points the division is
      // skipped.
      if (count > 0) point = point / float(count);
      normal = TK(wm.normal);
    }
    world_.contacts_.Begin(world_.SideOf(fa), world_.SideOf(fb), trigger, point, normal, count);
  }
  void EndContact(b2Contact* c) override {
    // The tracker finds the pair by ids alone, so this works even when the shape's record is
    // already freed; such a pair is unknown by then and is ignored.
    world_.contacts_.End(world_.Unpack(c->GetFixtureA()), world_.Unpack(c->GetFixtureB()));
  }

 private:
  PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def)
    : layers_(def.layers),
      velocityIterations_(std::max(1, def.velocityIterations)),
      positionIterations_(std::max(1, def.positionIterations)),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<GroupFilter>()),
      world_(std::make_unique<b2World>(B2(def.gravity))) {
  // Box2D keeps plain pointers to the listener and the filter and does not own them; this object
  // does, and they have to stay alive as long as the b2World uses them.
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  world_->SetContinuousPhysics(false);  // until a bullet is made (BodyDef::bullet)
}

// Box2D's world destructor frees bodies without calling the listener.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (Finite(gravity)) world_->SetGravity(B2(gravity));
}
Vec2 PhysicsWorld::Gravity() const { return TK(world_->GetGravity()); }

void PhysicsWorld::SetLayers(const PhysicsLayers& layers) {
  layers_ = layers;
  for (ShapeRec& s : shapes_)
    for (b2Fixture* f : s.fixtures) {
      b2Filter filter = f->GetFilterData();
      // Only the mask depends on the matrix; the category bit comes from the shape's layer, which
      // stays the same. Setting the filter makes Box2D check existing contacts again on the next
      // step. Free slots have no fixtures and are passed over.
      filter.maskBits = layers_.CollisionMask(s.layer);
      f->SetFilterData(filter);
    }
}

// ---------------------------------------------------------------- lookup

PhysicsWorld::BodyRec* PhysicsWorld::Body(BodyId id) {
  // Resolves a handle, or gives null for a stale one: destroying body {3, 1} raises slot 3 to
  // generation 2, so the old id no longer matches. The pointer leads into bodies_, which moves
  // when it grows, so do not hold it across CreateBody.
  if (id.index >= bodies_.size()) return nullptr;
  BodyRec& rec = bodies_[id.index];
  return (rec.body && rec.generation == id.generation) ? &rec : nullptr;
}
const PhysicsWorld::BodyRec* PhysicsWorld::Body(BodyId id) const {
  return const_cast<PhysicsWorld*>(this)->Body(id);
}
PhysicsWorld::ShapeRec* PhysicsWorld::Shape(ShapeId id) {
  // An empty fixture list marks a free slot. A shape just made by NewShape therefore cannot be
  // found here until its first fixture is stored, which is why the Add functions index shapes_
  // directly.
  if (id.index >= shapes_.size()) return nullptr;
  ShapeRec& rec = shapes_[id.index];
  return (!rec.fixtures.empty() && rec.generation == id.generation) ? &rec : nullptr;
}
const PhysicsWorld::ShapeRec* PhysicsWorld::Shape(ShapeId id) const {
  return const_cast<PhysicsWorld*>(this)->Shape(id);
}
ShapeId PhysicsWorld::Unpack(const b2Fixture* f) const {
  const uint64_t v = const_cast<b2Fixture*>(f)->GetUserData().pointer;
  if constexpr (kWholeHandle) return ShapeId{uint32_t(v & 0xFFFFFFFFu), uint32_t(v >> 32)};
  const uint32_t index = uint32_t(v);
  // The fixture has only the index here, so the generation comes from the table. An index outside
  // the table gives generation 0, a null id.
  return ShapeId{index, index < shapes_.size() ? shapes_[index].generation : 0};
}

PhysicsWorld::ShapeRec* PhysicsWorld::ShapeOfFixture(const b2Fixture* f) { return Shape(Unpack(f)); }

ContactTracker::Side PhysicsWorld::SideOf(const b2Fixture* f) {
  ContactTracker::Side side;
  side.shape = Unpack(f);
  // For a shape whose record is already freed, body and user stay empty and only the id is filled
  // in.
  if (const ShapeRec* s = Shape(side.shape)) {
    side.body = s->body;
    side.user = s->user;
  }
  return side;
}

// Slots are reused rather than removed, so the live count is the table size minus the free list.
size_t PhysicsWorld::BodyCount() const { return bodies_.size() - freeBodies_.size(); }
size_t PhysicsWorld::ShapeCount() const { return shapes_.size() - freeShapes_.size(); }

// ---------------------------------------------------------------- bodies

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  assert(!world_->IsLocked() && "PhysicsWorld: CreateBody called during Step");
  b2BodyDef bd;
  bd.type = B2(def.kind);
  // Bad positions, angles and velocities are replaced by zero instead of refusing the body, so
  // this function always returns an id.
  bd.position = Finite(def.position) ? B2(def.position) : b2Vec2(0, 0);
  bd.angle = std::isfinite(def.angle) ? def.angle * kDeg2Rad : 0.0f;
  if (def.kind != BodyKind::Static) {
    bd.linearVelocity = Finite(def.linearVelocity) ? B2(def.linearVelocity) : b2Vec2(0, 0);
    bd.angularVelocity = std::isfinite(def.angularVelocity) ? def.angularVelocity * kDeg2Rad : 0.0f;
  }
  bd.gravityScale = def.gravityScale;
  bd.linearDamping = std::max(0.0f, def.linearDamping);
  bd.angularDamping = std::max(0.0f, def.angularDamping);
  bd.fixedRotation = def.fixedRotation;
  bd.bullet = def.bullet;
  bd.enabled = def.simulated;

  uint32_t index;
  // The slot freed last is reused first. Its generation was raised when the old body was destroyed
  // and is not reset below, which keeps ids of the old body stale.
  if (!freeBodies_.empty()) {
    index = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    index = uint32_t(bodies_.size());
    bodies_.emplace_back();
  }
  BodyRec& rec = bodies_[index];
  rec.body = world_->CreateBody(&bd);
  rec.kind = def.kind;
  rec.user = def.user;
  // A reused slot still holds the previous body's data, so every field except the generation is
  // set again.
  rec.massOverride = 0;
  rec.moveTarget.reset();
  rec.shapes.clear();
  rec.bullet = def.bullet;
  rec.group = GroupOf(def.group);
  // bullets_ counts living bullet bodies. Going from 0 to 1 turns continuous physics on, and
  // DestroyBody turns it off when the count returns to 0. Bodies that are not bullets leave the
  // count alone.
  if (def.bullet && bullets_++ == 0) world_->SetContinuousPhysics(true);
  return BodyId{index, rec.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
  BodyRec* rec = Body(id);
  if (!rec) return;
  assert(!world_->IsLocked() && "PhysicsWorld: DestroyBody called during Step");
  // Contacts go first, while the shape ids still match the tracker's keys, so every touching pair
  // gets its exit event.
  DropContactsOf(rec->shapes);
  // Frees only the records. The fixtures themselves are destroyed by Box2D together with the body
  // on the next line.
  for (ShapeId s : rec->shapes) FreeShape(s);
  world_->DestroyBody(rec->body);  // its fixtures' EndContact calls find no pairs left
  rec->body = nullptr;
  rec->shapes.clear();
  rec->moveTarget.reset();
  if (rec->bullet && --bullets_ == 0) world_->SetContinuousPhysics(false);
  rec->bullet = false;
  // From here on every copy of the old id is stale, and the slot can be handed out again.
  ++rec->generation;
  freeBodies_.push_back(id.index);
}

BodyKind PhysicsWorld::GetKind(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec ? rec->kind : BodyKind::Static;
}
void* PhysicsWorld::GetBodyUser(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec ? rec->user : nullptr;
}

void PhysicsWorld::SetSimulated(BodyId id, bool simulated) {
  BodyRec* rec = Body(id);
  if (!rec || rec->body->IsEnabled() == simulated) return;
  // Records the exits before Box2D drops its contacts. The EndContact calls from SetEnabled then
  // find nothing to end, and pairs found by the sweep, which Box2D does not know, are ended too.
  if (!simulated) DropContactsOf(rec->shapes);
  rec->body->SetEnabled(simulated);
}
bool PhysicsWorld::IsSimulated(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec && rec->body->IsEnabled();
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  BodyRec* rec = Body(id);
  if (!rec || rec->kind != BodyKind::Dynamic || !std::isfinite(mass)) return;
  // Zero or a negative mass removes the override and returns to the mass given by the shapes'
  // density. The override is remembered because Box2D recomputes the mass when fixtures change,
  // and ApplyMass has to put it back.
  rec->massOverride = std::max(0.0f, mass);
  if (rec->massOverride > 0) ApplyMass(*rec);
  else rec->body->ResetMassData();
}
float PhysicsWorld::GetMass(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec ? rec->body->GetMass() : 0.0f;
}

void PhysicsWorld::ApplyMass(BodyRec& rec) {
  if (rec.kind != BodyKind::Dynamic || rec.massOverride <= 0) return;
  // Goes back to the density mass first; otherwise the scale below would start from a mass that
  // was already overridden.
  rec.body->ResetMassData();
  b2MassData md;
  rec.body->GetMassData(&md);  // from the shapes' density
  float centreInertia = md.I - md.mass * b2Dot(md.center, md.center);
  // A body whose shapes give no mass would divide by zero, so its inertia is left unscaled.
  float scale = md.mass > 0 ? rec.massOverride / md.mass : 1.0f;
  md.mass = rec.massOverride;
  md.I = centreInertia * scale + md.mass * b2Dot(md.center, md.center);
  rec.body->SetMassData(&md);
}

void PhysicsWorld::MovePosition(BodyId id, Vec2 target) {
  BodyRec* rec = Body(id);
  if (!rec || !Finite(target)) return;
  // A static body has no velocity to carry it, so it jumps at once. Other bodies wait for the next
  // Step.
  if (rec->kind == BodyKind::Static) {
    rec->body->SetTransform(B2(target), rec->body->GetAngle());
    return;
  }
  // A second call before the next Step replaces the first target; they do not add up.
  rec->moveTarget = target;
}

void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float angleDeg) {
  BodyRec* rec = Body(id);
  if (!rec || !Finite(position) || !std::isfinite(angleDeg)) return;
  // A teleport cancels a pending move, which would otherwise pull the body away again on the next
  // Step.
  rec->moveTarget.reset();
  rec->body->SetTransform(B2(position), angleDeg * kDeg2Rad);
}
Vec2 PhysicsWorld::GetPosition(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec ? TK(rec->body->GetPosition()) : Vec2{};
}
float PhysicsWorld::GetAngle(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec ? rec->body->GetAngle() * kRad2Deg : 0.0f;
}
void PhysicsWorld::SetLinearVelocity(BodyId id, Vec2 velocity) {
  BodyRec* rec = Body(id);
  if (rec && Finite(velocity)) rec->body->SetLinearVelocity(B2(velocity));
}
Vec2 PhysicsWorld::GetLinearVelocity(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec ? TK(rec->body->GetLinearVelocity()) : Vec2{};
}
void PhysicsWorld::SetAngularVelocity(BodyId id, float degreesPerSecond) {
  BodyRec* rec = Body(id);
  if (rec && std::isfinite(degreesPerSecond)) rec->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}
float PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec ? rec->body->GetAngularVelocity() * kRad2Deg : 0.0f;
}
void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
  BodyRec* rec = Body(id);
  if (rec && std::isfinite(scale)) rec->body->SetGravityScale(scale);
}
float PhysicsWorld::GetGravityScale(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec ? rec->body->GetGravityScale() : 0.0f;
}
void PhysicsWorld::SetBodyGroup(BodyId id, int group) {
  BodyRec* rec = Body(id);
  // Compares after clamping, so asking for group -4 on a body without a group changes nothing.
  if (!rec || rec->group == GroupOf(group)) return;
  rec->group = GroupOf(group);
  // The body's list holds only living shapes, so their slots can be indexed without a lookup.
  // Shapes added later take the group from rec in CreateFixture.
  for (ShapeId s : rec->shapes)
    for (b2Fixture* f : shapes_[s.index].fixtures) {
      b2Filter filter = f->GetFilterData();
      filter.groupIndex = rec->group;
      f->SetFilterData(filter);  // Box2D refilters the contacts on the next step
    }
}
int PhysicsWorld::GetBodyGroup(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec ? rec->group : 0;
}
void PhysicsWorld::SetFixedRotation(BodyId id, bool fixed) {
  BodyRec* rec = Body(id);
  if (!rec) return;
  rec->body->SetFixedRotation(fixed);  // Box2D resets the mass here
  // Puts back a mass set through SetMass; without an override this does nothing.
  ApplyMass(*rec);
}
bool PhysicsWorld::IsFixedRotation(BodyId id) const {
  const BodyRec* rec = Body(id);
  return rec && rec->body->IsFixedRotation();
}
void PhysicsWorld::AddForce(BodyId id, Vec2 force) {
  BodyRec* rec = Body(id);
  // The last argument wakes a sleeping body, which would otherwise ignore the force. The force
  // acts during the next step.
  if (rec && Finite(force)) rec->body->ApplyForceToCenter(B2(force), true);
}
void PhysicsWorld::AddImpulse(BodyId id, Vec2 impulse) {
  BodyRec* rec = Body(id);
  // Unlike a force, an impulse changes the velocity at once, so GetLinearVelocity shows it before
  // the next Step.
  if (rec && Finite(impulse)) rec->body->ApplyLinearImpulseToCenter(B2(impulse), true);
}

// ---------------------------------------------------------------- shapes

ShapeId PhysicsWorld::NewShape(BodyId body, void* user, bool trigger, int layer) {
  // Takes a slot and fills its record but makes no fixture. Callers check their input beforehand,
  // because nothing here gives the slot back if they stop halfway.
  uint32_t index;
  if (!freeShapes_.empty()) {
    index = freeShapes_.back();
    freeShapes_.pop_back();
  } else {
    index = uint32_t(shapes_.size());
    shapes_.emplace_back();
  }
  ShapeRec& rec = shapes_[index];
  rec.body = body;
  rec.user = user;
  rec.trigger = trigger;
  rec.layer = PhysicsLayers::IsValid(layer) ? layer : 0;
  if (!PhysicsLayers::IsValid(layer))
    Log::Warn(kModule, "shape layer " + std::to_string(layer) + " out of range; using Default");
  return ShapeId{index, rec.generation};
}

b2Fixture* PhysicsWorld::CreateFixture(BodyRec& body, ShapeId id, b2FixtureDef& def) {
  const ShapeRec& s = shapes_[id.index];
  // Sensor flag, filter and handle come from the shape and body records and overwrite whatever def
  // held. Callers supply only geometry and material, and must update the record before calling.
  def.isSensor = s.trigger;
  def.filter.categoryBits = PhysicsLayers::Bit(s.layer);
  def.filter.maskBits = layers_.CollisionMask(s.layer);
  def.filter.groupIndex = body.group;
  def.userData.pointer = Pack(id);
  return body.body->CreateFixture(&def);
}

// Fills a fixture def from the material fields every shape def has.
template <class Def>
static b2FixtureDef MaterialOf(const Def& d) {
  b2FixtureDef fd;
  // Negative values become 0. NaN does too, because std::max keeps its first argument when the
  // comparison is false.
  fd.friction = std::max(0.0f, d.material.friction);
  fd.restitution = std::max(0.0f, d.material.bounciness);
  fd.density = std::max(0.0f, d.material.density);
  return fd;
}

ShapeId PhysicsWorld::AddCircle(BodyId body, const CircleDef& def) {
  BodyRec* rec = Body(body);
  if (!rec) return {};
  // Written as a negated comparison so that NaN, which fails every comparison, is refused as well.
  if (!(def.radius > 0) || !std::isfinite(def.radius) || !Finite(def.offset)) {
    Log::Error(kModule, "circle: radius must be positive and finite");
    return {};
  }
  b2CircleShape circle;
  circle.m_radius = def.radius;
  circle.m_p = B2(def.offset);
  ShapeId id = NewShape(body, def.user, def.isTrigger, def.layer);
  b2FixtureDef fd = MaterialOf(def);
  fd.shape = &circle;
  // CreateFixture clones the geometry, so the local circle may go out of scope afterwards.
  shapes_[id.index].fixtures.push_back(CreateFixture(*rec, id, fd));
  rec->shapes.push_back(id);
  // Adding a fixture can make Box2D recompute the mass from density, so an override has to be
  // applied again.
  ApplyMass(*rec);
  return id;
}

ShapeId PhysicsWorld::AddBox(BodyId body, const BoxDef& def) {
  BodyRec* rec = Body(body);
  if (!rec) return {};
  // Box2D welds points closer than half its linear slop: keep sides above that.
  constexpr float kMinSide = 2 * b2_linearSlop;
  // With Box2D's usual slop of 0.005 the smallest side is 0.01. The negated comparisons also
  // refuse NaN.
  if (!(def.size.x >= kMinSide && def.size.y >= kMinSide) || !Finite(def.size) || !Finite(def.offset) ||
      !std::isfinite(def.angle)) {
    Log::Error(kModule, "box: size must be finite and at least 0.01 on both sides");
    return {};
  }
  b2PolygonShape box;
  // SetAsBox takes half extents: a box of size 2 by 1 is passed as 1 and 0.5.
  box.SetAsBox(def.size.x * 0.5f, def.size.y * 0.5f, B2(def.offset), def.angle * kDeg2Rad);
  ShapeId id = NewShape(body, def.user, def.isTrigger, def.layer);
  b2FixtureDef fd = MaterialOf(def);
  fd.shape = &box;
  shapes_[id.index].fixtures.push_back(CreateFixture(*rec, id, fd));
  rec->shapes.push_back(id);
  ApplyMass(*rec);
  return id;
}

Result<ShapeId> PhysicsWorld::AddPolygon(BodyId body, const PolygonDef& def) {
  BodyRec* rec = Body(body);
  if (!rec) return Error{"", "body", "polygon added to a destroyed or unknown body"};
  if (!Finite(def.offset)) return Error{"", "offset", "polygon offset is not finite"};
  // Splitting comes before NewShape, so a refused outline uses up no slot.
  auto pieces = PolygonSplitter::Split(def.points, b2_maxPolygonVertices);
  if (!pieces) {
    Log::Error(kModule, "polygon refused: " + pieces.error().ToString());
    return pieces.error();
  }
  ShapeId id = NewShape(body, def.user, def.isTrigger, def.layer);
  // Every convex piece becomes its own fixture carrying the same id, which is how the tracker and
  // the queries treat the whole outline as one shape.
  for (const auto& piece : *pieces) {
    std::vector<b2Vec2> pts;
    // Box2D polygons have no separate offset, so it is added to each point.
    for (Vec2 p : piece) pts.push_back(B2(p + def.offset));
    b2PolygonShape poly;
    poly.Set(pts.data(), int32(pts.size()));
    b2FixtureDef fd = MaterialOf(def);
    fd.shape = &poly;
    shapes_[id.index].fixtures.push_back(CreateFixture(*rec, id, fd));
  }
  rec->shapes.push_back(id);
  ApplyMass(*rec);
  return id;
}

Result<ShapeId> PhysicsWorld::AddEdge(BodyId body, const EdgeDef& def) {
  BodyRec* rec = Body(body);
  if (!rec) return Error{"", "body", "edge added to a destroyed or unknown body"};
  std::vector<Vec2> pts;
  for (Vec2 p : def.points) {
    if (!Finite(p) || !Finite(def.offset)) return Error{"", "points", "edge has a non-finite point"};
    // Box2D refuses edges shorter than its linear slop.
    if (pts.empty() || Vec2::Distance(pts.back(), p + def.offset) > b2_linearSlop) pts.push_back(p + def.offset);
  }
  // Distances are measured from the last point kept. With (0, 0), (0.001, 0) and (3, 0) the middle
  // point is dropped and one edge remains; if all points lie that close together, nothing is left
  // to build.
  if (pts.size() < 2) {
    Error e{"", "points", "edge needs at least 2 distinct points"};
    Log::Error(kModule, e.ToString());
    return e;
  }
  ShapeId id = NewShape(body, def.user, def.isTrigger, def.layer);
  // Box2D 2.4 chains are one-sided; separate two-sided edges block from both sides.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // One fixture per segment, so 4 points give 3 fixtures under one shape id.
    b2EdgeShape edge;
    edge.SetTwoSided(B2(pts[i]), B2(pts[i + 1]));
    b2FixtureDef fd = MaterialOf(def);
    fd.shape = &edge;
    shapes_[id.index].fixtures.push_back(CreateFixture(*rec, id, fd));
  }
  rec->shapes.push_back(id);
  return id;
}

void PhysicsWorld::FreeShape(ShapeId id) {
  ShapeRec& s = shapes_[id.index];
  // Forgets the fixture pointers without destroying the fixtures; that is the caller's part. The
  // empty list is also what marks the slot as free.
  s.fixtures.clear();
  s.user = nullptr;
  // Contacts must be dropped before this, because the tracker's keys use the old generation.
  ++s.generation;
  freeShapes_.push_back(id.index);
}

void PhysicsWorld::RemoveShape(ShapeId id) {
  ShapeRec* s = Shape(id);
  if (!s) return;
  assert(!world_->IsLocked() && "PhysicsWorld: RemoveShape called during Step");
  // A living shape always has a living body, since DestroyBody frees its shapes, so the result
  // needs no null test.
  BodyRec* rec = Body(s->body);
  // Must come before the fixtures are destroyed: the exit events are recorded here, and the
  // EndContact calls that follow find no pair.
  DropContactsOf({id});
  for (b2Fixture* f : s->fixtures) rec->body->DestroyFixture(f);
  std::erase(rec->shapes, id);
  FreeShape(id);
  // Box2D recomputed the mass from the remaining fixtures; this restores an override.
  ApplyMass(*rec);
}

BodyId PhysicsWorld::GetShapeBody(ShapeId id) const {
  const ShapeRec* s = Shape(id);
  return s ? s->body : BodyId{};
}
void* PhysicsWorld::GetShapeUser(ShapeId id) const {
  const ShapeRec* s = Shape(id);
  return s ? s->user : nullptr;
}

void PhysicsWorld::SetShapeTrigger(ShapeId id, bool isTrigger) {
  ShapeRec* s = Shape(id);
  // Stopping when the flag is unchanged avoids ending and restarting contacts for nothing.
  if (!s || s->trigger == isTrigger) return;
  BodyRec* rec = Body(s->body);
  // Box2D keeps an existing contact touching across a sensor change, so it would never report
  // a new begin of the other kind: end the contacts here and rebuild the fixtures.
  DropContactsOf({id});
  // Set before the loop, because CreateFixture reads the flag from this record.
  s->trigger = isTrigger;
  // Taken by reference so that each new fixture replaces the old one in its place. The shape keeps
  // its slot and generation, so ids held by callers stay valid. Shapes still touching enter again
  // on the next step as the other kind of contact.
  for (b2Fixture*& f : s->fixtures) {
    b2FixtureDef fd;
    fd.shape = f->GetShape();  // cloned by CreateFixture before the old fixture goes
    fd.friction = f->GetFriction();
    fd.restitution = f->GetRestitution();
    fd.restitutionThreshold = f->GetRestitutionThreshold();
    fd.density = f->GetDensity();
    b2Fixture* old = f;
    f = CreateFixture(*rec, id, fd);
    rec->body->DestroyFixture(old);
  }
  ApplyMass(*rec);
}
bool PhysicsWorld::IsShapeTrigger(ShapeId id) const {
  const ShapeRec* s = Shape(id);
  return s && s->trigger;
}

void PhysicsWorld::SetShapeLayer(ShapeId id, int layer) {
  ShapeRec* s = Shape(id);
  if (!s) return;
  // An invalid layer leaves the current one in place, whereas a new shape with an invalid layer
  // falls back to layer 0.
  if (!PhysicsLayers::IsValid(layer)) {
    Log::Warn(kModule, "SetShapeLayer: layer " + std::to_string(layer) + " out of range; ignored");
    return;
  }
  s->layer = layer;
  for (b2Fixture* f : s->fixtures) {
    b2Filter filter = f->GetFilterData();
    // Both the category and the mask follow the layer; the group belongs to the body and is left
    // as it was.
    filter.categoryBits = PhysicsLayers::Bit(layer);
    filter.maskBits = layers_.CollisionMask(layer);
    f->SetFilterData(filter);  // Box2D refilters the contacts on the next step
  }
}
int PhysicsWorld::GetShapeLayer(ShapeId id) const {
  const ShapeRec* s = Shape(id);
  return s ? s->layer : 0;
}

void PhysicsWorld::DropContactsOf(const std::vector<ShapeId>& shapes) {
  // Shapes that touch nothing are common, so an empty tracker or list ends the work early.
  if (shapes.empty() || contacts_.PairCount() == 0) return;
  contacts_.DropShapes(shapes);
}

// ---------------------------------------------------------------- simulation

void PhysicsWorld::Step(float dt) {
  assert(!world_->IsLocked() && "PhysicsWorld: Step called from inside a step");
  // The negated comparison also catches NaN. Pending moves are kept for the next valid step,
  // because this returns before they are read.
  if (!(dt > 0) || !std::isfinite(dt)) {
    Log::Warn(kModule, "Step: dt must be positive and finite; step skipped");
    return;
  }
  // 1. Pending moves become velocities for this one step.
  struct Move { BodyRec* rec; Vec2 target; b2Vec2 previous; };
  std::vector<Move> moves;
  for (BodyRec& rec : bodies_) {
    if (!rec.body || !rec.moveTarget) continue;
    Vec2 target = *rec.moveTarget;
    rec.moveTarget.reset();
    // Saves the body's own velocity before the next line overwrites it. The pointer to the record
    // stays good during the step, since bodies cannot be created then.
    moves.push_back({&rec, target, rec.body->GetLinearVelocity()});
    // A body at (1, 0) with target (1.5, 0) and dt 0.02 gets velocity (25, 0), which covers the
    // 0.5 in one step.
    rec.body->SetLinearVelocity(B2((target - TK(rec.body->GetPosition())) / dt));
  }
  // 2. The solver step; Box2D's contact callbacks record into the tracker.
  world_->Step(dt, velocityIterations_, positionIterations_);
  // 3. Moves end: kinematic bodies land exactly on their target (Box2D clamps long moves and
  //    rounds), and every moved body returns to its own velocity.
  for (const Move& m : moves) {
    // Only kinematic bodies are put on the target. A dynamic one that was blocked stays where the
    // solver stopped it, as moving it would push it into the obstacle.
    if (m.rec->kind == BodyKind::Kinematic && TK(m.rec->body->GetPosition()) != m.target)
      m.rec->body->SetTransform(B2(m.target), m.rec->body->GetAngle());
    // Without this the body would go on at the speed of the move. Changes the solver made to its
    // velocity during this step are discarded with it.
    m.rec->body->SetLinearVelocity(m.previous);
  }
  // 4. Trigger pairs Box2D never makes (kinematic against static or kinematic).
  SweepNonDynamicTriggers();
}

// Box2D pairs shapes only when one body is dynamic, but the game expects a kinematic body's
// trigger (or a kinematic body entering a static trigger) to report like any other. Such a pair
// always has a trigger on a body that is not dynamic, and those are few (pins, traps, gates)
// where kinematic bodies are many (a crowd at rest): the pass starts from the triggers and asks
// the tree what overlaps each. A pair is reported as if found from its kinematic side (the one
// with the lower body index when both are), in the order of that body's index.
void PhysicsWorld::SweepNonDynamicTriggers() {
  using Found = SweepFound;
  // These lists are members used as scratch space, so their memory is kept from one step to the
  // next.
  sweepFound_.clear();
  sweepSeen_.clear();
  for (uint32_t i = 0; i < bodies_.size(); ++i) {
    b2Body* body = bodies_[i].body;
    // Skips free slots, disabled bodies and dynamic ones, whose pairs Box2D reports itself.
    if (!body || bodies_[i].kind == BodyKind::Dynamic || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (!f->IsSensor()) continue;
      for (int32 ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) {
        QueryFn query;
        query.fn = [&](b2Fixture* g) {
          b2Body* other = g->GetBody();
          if (other == body || other->GetType() == b2_dynamicBody || !other->IsEnabled()) return true;
          // At least one side must be kinematic; two static bodies are not reported.
          if (body->GetType() != b2_kinematicBody && other->GetType() != b2_kinematicBody) return true;
          if (!FiltersCollide(f, g)) return true;
          const ShapeRec* recG = ShapeOfFixture(g);
          if (!recG) return true;
          ShapeId sf = Unpack(f), sg = Unpack(g);
          // The key ignores order, because two overlapping triggers are found once from each side,
          // and a shape with several fixtures may be found several times.
          auto key = sf < sg ? std::pair{sf, sg} : std::pair{sg, sf};
          // Known pairs leave before the geometry test, which is the costly part.
          if (sweepSeen_.count(key)) return true;
          bool overlap = false;
          for (int32 cj = 0; cj < g->GetShape()->GetChildCount() && !overlap; ++cj)
            overlap = b2TestOverlap(f->GetShape(), ci, g->GetShape(), cj, body->GetTransform(),
                                    other->GetTransform());
          if (!overlap) return true;
          // Marked only after a real overlap, so a miss by one fixture does not stop another
          // fixture of the same shape from finding the pair.
          sweepSeen_.insert(key);
          // The kinematic side first; of two kinematic sides, the lower body index.
          const uint32_t j = recG->body.index;
          // With f on kinematic body 7 and g on kinematic body 3, fromF is false: g comes first
          // and the order is 3. With f on static body 2 and g on kinematic body 9, g again comes
          // first, with order 9.
          const bool fromF = body->GetType() == b2_kinematicBody &&
                             (other->GetType() != b2_kinematicBody || i < j);
          if (fromF) sweepFound_.push_back({i, SideOf(f), SideOf(g)});
          else sweepFound_.push_back({j, SideOf(g), SideOf(f)});
          return true;
        };
        // The tree answers with bounding boxes that overlap, so these are candidates for the exact
        // test in the lambda.
        world_->QueryAABB(&query, f->GetAABB(ci));
      }
    }
  }
  // Pairs were found in the order of the triggers' bodies and are put in the order of the
  // reporting body here. The stable sort keeps pairs of one body in the order they were found.
  std::stable_sort(sweepFound_.begin(), sweepFound_.end(),
                   [](const Found& x, const Found& y) { return x.order < y.order; });
  sweepCurrent_.clear();
  for (const Found& found : sweepFound_) sweepCurrent_.emplace_back(found.a, found.b);
  // Called even with an empty list: pairs missing from it are the ones that get their exit.
  contacts_.SyncSweep(sweepCurrent_);
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::PassesQuery(const b2Fixture* f, uint32_t layerMask, bool includeTriggers) const {
  // The mask is compared with the shape's own layer only; the collision matrix and body groups
  // play no part in queries.
  return f->GetBody()->IsEnabled() && (f->GetFilterData().categoryBits & layerMask) != 0 &&
         (includeTriggers || !f->IsSensor());
}

namespace {
// The map is ordered by ShapeId, so hits come out by slot index and do not depend on the order in
// which Box2D's tree visited them.
std::vector<ShapeHit> SortedHits(std::map<ShapeId, ShapeHit>& found) {
  std::vector<ShapeHit> out;
  out.reserve(found.size());
  for (auto& [id, hit] : found) out.push_back(hit);
  return out;
}
}  // namespace

std::vector<ShapeHit> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask,
                                                  bool includeTriggers) const {
  if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return {};
  b2CircleShape probe;
  probe.m_radius = radius;
  probe.m_p = B2(center);
  b2Transform identity;
  identity.SetIdentity();
  std::map<ShapeId, ShapeHit> found;
  QueryFn query;
  query.fn = [&](b2Fixture* f) {
    if (!PassesQuery(f, layerMask, includeTriggers)) return true;
    ShapeId id = Unpack(f);
    // A shape with several fixtures gives one hit.
    if (found.count(id)) return true;
    // The tree only knows bounding boxes: test the real geometry.
    for (int32 c = 0; c < f->GetShape()->GetChildCount(); ++c) {
      // The probe's centre is already in world space, so its transform is the identity, while the
      // fixture needs its body's transform.
      if (b2TestOverlap(&probe, 0, f->GetShape(), c, identity, f->GetBody()->GetTransform())) {
        found[id] = ShapeHit{id, GetShapeBody(id), GetShapeUser(id)};
        break;
      }
    }
    return true;
  };
  b2AABB box;
  // Centre (3, 1) with radius 2 searches the box from (1, -1) to (5, 3); its corners lie outside
  // the circle, which is why the lambda tests again.
  box.lowerBound = B2(center - Vec2{radius, radius});
  box.upperBound = B2(center + Vec2{radius, radius});
  world_->QueryAABB(&query, box);
  return SortedHits(found);
}

std::vector<ShapeHit> PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, bool includeTriggers) const {
  if (!Finite(point)) return {};
  std::map<ShapeId, ShapeHit> found;
  QueryFn query;
  query.fn = [&](b2Fixture* f) {
    if (!PassesQuery(f, layerMask, includeTriggers)) return true;
    ShapeId id = Unpack(f);
    // TestPoint is false for Box2D edges, which have no inside, so edge shapes are not found by
    // this query.
    if (!found.count(id) && f->TestPoint(B2(point))) found[id] = ShapeHit{id, GetShapeBody(id), GetShapeUser(id)};
    return true;
  };
  b2AABB box;
  // The tree is searched by box, so the point gets a tiny margin; TestPoint still decides with the
  // exact point.
  box.lowerBound = B2(point - Vec2{1e-4f, 1e-4f});
  box.upperBound = B2(point + Vec2{1e-4f, 1e-4f});
  world_->QueryAABB(&query, box);
  return SortedHits(found);
}

std::vector<RayHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                             bool includeTriggers) const {
  Vec2 dir = direction.Normalized();
  // Refuses a direction without length as well as distances that are zero, negative or NaN.
  if (!Finite(origin) || !Finite(dir) || dir.SqrLength() == 0 || !(distance > 0)) return {};
  distance = std::min(distance, kMaxRayDistance);  // also turns infinity into a finite ray
  std::map<ShapeId, RayHit> nearest;
  RayFn ray;
  ray.fn = [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
    if (!PassesQuery(f, layerMask, includeTriggers)) return -1.0f;  // Box2D reports sensors too
    ShapeId id = Unpack(f);
    // The direction has length 1, so a fraction of 0.25 on a ray of 8 is a distance of 2.
    float d = fraction * distance;
    auto it = nearest.find(id);
    // Keeps the nearest hit of each shape, since a ray can cross several of its fixtures and Box2D
    // does not report them by distance.
    if (it == nearest.end() || d < it->second.distance)
      nearest[id] = RayHit{id, GetShapeBody(id), GetShapeUser(id), TK(p), TK(n), d};
    return 1.0f;  // keep going: every hit is wanted
  };
  world_->RayCast(&ray, B2(origin), B2(origin + dir * distance));
  std::vector<RayHit> out;
  for (auto& [id, hit] : nearest) out.push_back(hit);
  // Shapes at equal distance stay in ShapeId order, because out was filled from the map and the
  // sort is stable.
  std::stable_sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  return out;
}

std::optional<RayHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                            bool includeTriggers) const {
  Vec2 dir = direction.Normalized();
  if (!Finite(origin) || !Finite(dir) || dir.SqrLength() == 0 || !(distance > 0)) return std::nullopt;
  distance = std::min(distance, kMaxRayDistance);
  std::optional<RayHit> best;
  RayFn ray;
  ray.fn = [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
    // A skipped fixture must not shorten the ray, or a filtered shape would hide the ones behind
    // it.
    if (!PassesQuery(f, layerMask, includeTriggers)) return -1.0f;
    float d = fraction * distance;
    // Fixtures are not reported in order of distance, so each hit is compared with the best one so
    // far; an equally distant later hit does not replace it.
    if (!best || d < best->distance) {
      ShapeId id = Unpack(f);
      best = RayHit{id, GetShapeBody(id), GetShapeUser(id), TK(p), TK(n), d};
    }
    return fraction;  // clip the ray: only nearer hits matter now
  };
  world_->RayCast(&ray, B2(origin), B2(origin + dir * distance));
  return best;
}

}  // namespace tk
