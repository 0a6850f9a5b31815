// Plain values exchanged with PhysicsWorld: ids, creation settings, contact events, query hits.
// Ids are small handles (slot index + generation): copy them freely; an id whose body or shape
// was destroyed is stale, and every PhysicsWorld call given a stale id does nothing.
// The `user` pointers are the caller's: the world stores and returns them, never dereferences.
#pragma once
#include <compare>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace tk {

struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no body
  bool IsNull() const { return generation == 0; }
  auto operator<=>(const BodyId&) const = default;
};

struct ShapeId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no shape
  bool IsNull() const { return generation == 0; }
  auto operator<=>(const ShapeId&) const = default;
};

enum class BodyKind { Static, Kinematic, Dynamic };

struct BodyDef {
  BodyKind kind = BodyKind::Static;
  Vec2 position;
  float angle = 0;  // degrees, counter-clockwise
  Vec2 linearVelocity;
  float angularVelocity = 0;  // degrees per second
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  // Continuous collision (time-of-impact solving) for a fast body, against everything. The world
  // solves time of impact only while some bullet lives: the game's bodies move a fraction of
  // their size a step, where the solver's own contacts suffice and TOI only costs.
  bool bullet = false;
  bool simulated = true;   // see PhysicsWorld::SetSimulated
  // The body's collision group (see PhysicsWorld::SetBodyGroup): 0, the default, is none.
  int group = 0;
  void* user = nullptr;
};

struct PhysicsMaterial {
  float friction = 0.4f;
  float bounciness = 0;  // 0 no bounce .. 1 keeps all speed
  float density = 1;
};

// Fields every shape has: trigger flag, offset from the body origin, material, layer, user.
struct CircleDef {
  float radius = 0.5f;
  Vec2 offset;
  bool isTrigger = false;
  PhysicsMaterial material;
  int layer = 0;
  void* user = nullptr;
};

struct BoxDef {
  Vec2 size{1, 1};  // full width and height
  Vec2 offset;
  float angle = 0;  // degrees, relative to the body
  bool isTrigger = false;
  PhysicsMaterial material;
  int layer = 0;
  void* user = nullptr;
};

// Any simple outline; concave ones or ones with more than 8 points are split into convex parts.
struct PolygonDef {
  std::vector<Vec2> points;  // body space, before the offset
  Vec2 offset;
  bool isTrigger = false;
  PhysicsMaterial material;
  int layer = 0;
  void* user = nullptr;
};

// An open polyline of two-sided edges (ground lines, walls).
struct EdgeDef {
  std::vector<Vec2> points;  // at least 2, body space, before the offset
  Vec2 offset;
  bool isTrigger = false;
  PhysicsMaterial material;
  int layer = 0;
  void* user = nullptr;
};

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One change of contact between two shapes, collected during a step and handed out afterwards.
// An exit names the same a/b order as its enter. Dispatch it to both sides.
struct ContactEvent {
  ContactKind kind = ContactKind::TriggerEnter;
  ShapeId a, b;
  BodyId bodyA, bodyB;
  void* userA = nullptr;  // the shapes' user pointers
  void* userB = nullptr;
  // CollisionEnter only: the mean contact point and the normal pointing from a toward b.
  Vec2 point;
  Vec2 normal;
  int pointCount = 0;

  bool IsTrigger() const { return kind == ContactKind::TriggerEnter || kind == ContactKind::TriggerExit; }
  bool IsEnter() const { return kind == ContactKind::TriggerEnter || kind == ContactKind::CollisionEnter; }
};

struct ShapeHit {
  ShapeId shape;
  BodyId body;
  void* user = nullptr;
};

struct RayHit {
  ShapeId shape;
  BodyId body;
  void* user = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

}  // namespace tk
