// PhysicsWorld: the game's 2D physics on Box2D 2.4 (bodies, shapes, fixed steps, contact
// events, overlap and ray queries). Zero gravity unless set.
//
// Ownership: the world owns every body and shape it created; destroying the world destroys
// them all without events. Callers hold BodyId/ShapeId handles; a stale handle is a no-op.
// When: every call is made from the game thread, outside Step (Step never calls user code:
// contacts are collected during the step and handed out by TakeContactEvents afterwards).
// Removals (RemoveShape, DestroyBody, SetSimulated(false), SetShapeTrigger) record the exit
// events of the contacts they end at once, so each enter is paired with one exit.
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/Result.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace tk {

struct PhysicsWorldDef {
  Vec2 gravity{0, 0};
  int velocityIterations = 8;
  int positionIterations = 3;
  PhysicsLayers layers;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsWorldDef& def = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- world settings (any time outside Step) ---
  void SetGravity(Vec2 gravity);
  Vec2 Gravity() const;
  // Copies the layer names and matrix; existing contacts are refiltered on the next step.
  void SetLayers(const PhysicsLayers& layers);
  const PhysicsLayers& Layers() const { return layers_; }

  // --- bodies ---
  // Creates a body with no shapes. Lives until DestroyBody or the world's end.
  BodyId CreateBody(const BodyDef& def);
  // Destroys the body and its shapes, recording exits for their contacts. Stale id: no-op.
  void DestroyBody(BodyId id);
  bool IsValid(BodyId id) const { return Body(id) != nullptr; }
  BodyKind GetKind(BodyId id) const;
  void* GetBodyUser(BodyId id) const;
  // A body not simulated takes part in no contacts and no queries; switching it off records
  // exits for its contacts now, switching it on finds its contacts on the next step.
  void SetSimulated(BodyId id, bool simulated);
  bool IsSimulated(BodyId id) const;
  // Dynamic bodies: overrides the mass (kept when shapes change), keeping the centre of mass
  // and scaling the rotational inertia. A mass <= 0 returns to the mass from the shapes' density.
  void SetMass(BodyId id, float mass);
  float GetMass(BodyId id) const;
  // Kinematic and dynamic bodies: during the next Step, moves with the velocity that reaches
  // `target` in that one step (sweeping through contacts), then returns to the previous velocity;
  // a kinematic body ends exactly on the target. Static bodies are moved at once.
  void MovePosition(BodyId id, Vec2 target);
  // Teleports the body (no sweep); cancels a pending MovePosition.
  void SetTransform(BodyId id, Vec2 position, float angleDeg);
  Vec2 GetPosition(BodyId id) const;
  float GetAngle(BodyId id) const;  // degrees
  void SetLinearVelocity(BodyId id, Vec2 velocity);
  Vec2 GetLinearVelocity(BodyId id) const;
  void SetAngularVelocity(BodyId id, float degreesPerSecond);
  float GetAngularVelocity(BodyId id) const;
  void SetGravityScale(BodyId id, float scale);
  float GetGravityScale(BodyId id) const;
  // Collision groups: bodies of two different groups never touch (no contact, no trigger
  // event, not even a pair in Box2D's contact list), while bodies of one group, and a body in a
  // group against one in none, touch as their layers say. 0 is no group; groups are 1..32767
  // (others are clamped). After a change of group, contacts it no longer allows end on the next
  // step, and pairs it now allows begin on the step after (Box2D finds pairs at a step's end).
  void SetBodyGroup(BodyId id, int group);
  int GetBodyGroup(BodyId id) const;
  void SetFixedRotation(BodyId id, bool fixed);
  bool IsFixedRotation(BodyId id) const;
  // Dynamic bodies: a force at the centre of mass for the next step, or an instant impulse.
  void AddForce(BodyId id, Vec2 force);
  void AddImpulse(BodyId id, Vec2 impulse);

  // --- shapes (a stale or unknown body gives a null id / an Error) ---
  // Each shape lives until RemoveShape or its body's destruction.
  ShapeId AddCircle(BodyId body, const CircleDef& def);
  ShapeId AddBox(BodyId body, const BoxDef& def);
  // Convex outlines of up to 8 points make one Box2D polygon; concave or longer simple
  // outlines are split into convex parts acting as one shape. Refuses self-crossing or
  // degenerate outlines with an Error (logged).
  Result<ShapeId> AddPolygon(BodyId body, const PolygonDef& def);
  // A polyline of two-sided edges; needs at least 2 distinct points.
  Result<ShapeId> AddEdge(BodyId body, const EdgeDef& def);
  // Removes the shape, recording exits for its contacts. Stale id: no-op.
  void RemoveShape(ShapeId id);
  bool IsValid(ShapeId id) const { return Shape(id) != nullptr; }
  BodyId GetShapeBody(ShapeId id) const;
  void* GetShapeUser(ShapeId id) const;
  // Changing the trigger flag ends the shape's contacts now (exits) and finds them again,
  // of the new kind, on the next step.
  void SetShapeTrigger(ShapeId id, bool isTrigger);
  bool IsShapeTrigger(ShapeId id) const;
  // Contacts the new layer no longer allows end on the next step.
  void SetShapeLayer(ShapeId id, int layer);
  int GetShapeLayer(ShapeId id) const;

  // --- simulation ---
  // Advances one fixed step of dt seconds; contact changes are collected for TakeContactEvents.
  void Step(float dt);
  // Hands over the contact events recorded since the last call, in order.
  std::vector<ContactEvent> TakeContactEvents() { return contacts_.Take(); }

  // --- queries (layerMask: PhysicsLayers bits; triggers only when includeTriggers) ---
  // Shapes whose geometry truly overlaps the circle, each once, in id order.
  std::vector<ShapeHit> OverlapCircle(Vec2 center, float radius, uint32_t layerMask = PhysicsLayers::kAll,
                                      bool includeTriggers = false) const;
  // Shapes containing the point (edges contain nothing), each once, in id order.
  std::vector<ShapeHit> OverlapPoint(Vec2 point, uint32_t layerMask = PhysicsLayers::kAll,
                                     bool includeTriggers = false) const;
  // The nearest shape hit along the ray within `distance`, if any. Rays starting inside a shape
  // do not hit that shape.
  std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                uint32_t layerMask = PhysicsLayers::kAll, bool includeTriggers = false) const;
  // Every shape hit along the ray, each once at its nearest point, nearest first.
  std::vector<RayHit> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                 uint32_t layerMask = PhysicsLayers::kAll, bool includeTriggers = false) const;

  size_t BodyCount() const;
  size_t ShapeCount() const;

 private:
  class Listener;
  class GroupFilter;
  struct BodyRec {
    b2Body* body = nullptr;  // null: free slot
    uint32_t generation = 1;
    BodyKind kind = BodyKind::Static;
    void* user = nullptr;
    float massOverride = 0;  // > 0: overrides the shapes' mass
    std::optional<Vec2> moveTarget;
    std::vector<ShapeId> shapes;
    bool bullet = false;
    int16_t group = 0;
  };
  struct ShapeRec {
    std::vector<b2Fixture*> fixtures;  // empty: free slot
    uint32_t generation = 1;
    BodyId body;
    void* user = nullptr;
    bool trigger = false;
    int layer = 0;
  };

  BodyRec* Body(BodyId id);
  const BodyRec* Body(BodyId id) const;
  ShapeRec* Shape(ShapeId id);
  ShapeId Unpack(const b2Fixture* fixture) const;  // the handle a fixture carries
  const ShapeRec* Shape(ShapeId id) const;
  ShapeRec* ShapeOfFixture(const b2Fixture* f);
  ContactTracker::Side SideOf(const b2Fixture* f);
  bool PassesQuery(const b2Fixture* f, uint32_t layerMask, bool includeTriggers) const;
  ShapeId NewShape(BodyId body, void* user, bool trigger, int layer);
  b2Fixture* CreateFixture(BodyRec& body, ShapeId id, b2FixtureDef& def);
  void ApplyMass(BodyRec& body);
  void DropContactsOf(const std::vector<ShapeId>& shapes);
  void FreeShape(ShapeId id);
  void SweepNonDynamicTriggers();

  PhysicsLayers layers_;
  int velocityIterations_;
  int positionIterations_;
  std::vector<BodyRec> bodies_;
  std::vector<ShapeRec> shapes_;
  std::vector<uint32_t> freeBodies_;
  int bullets_ = 0;  // live bullet bodies: time-of-impact solving is on while there are any
  std::vector<uint32_t> freeShapes_;
  ContactTracker contacts_;
  // The trigger pass's buffers, kept from step to step.
  struct SweepFound {
    uint32_t order;  // the body index of the side the pair is reported from
    ContactTracker::Side a, b;
  };
  std::vector<SweepFound> sweepFound_;
  std::set<std::pair<ShapeId, ShapeId>> sweepSeen_;
  std::vector<std::pair<ContactTracker::Side, ContactTracker::Side>> sweepCurrent_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<GroupFilter> filter_;
  std::unique_ptr<b2World> world_;
};

}  // namespace tk
