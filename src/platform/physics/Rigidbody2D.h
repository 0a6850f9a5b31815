// A physics body for its object: dynamic (moved by the simulation), kinematic (moved by code,
// with MovePosition and velocity) or static. Colliders on the object and its children attach to
// it; colliders with no body above them get a static body of their own.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsTypes.h"

namespace tk {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class PhysicsSystem;

class Rigidbody2D : public Component {
  TK_COMPONENT(Rigidbody2D, Component)
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  bool simulated = true;
  float mass = 1;          // dynamic bodies; <= 0 uses the colliders' density
  float gravityScale = 1;
  bool fixedRotation = false;
  // Bodies of two different collision groups never touch; 0 is none (PhysicsWorld::SetBodyGroup).
  int collisionGroup = 0;

  void SetBodyType(RigidbodyType2D type);
  void SetCollisionGroup(int group);
  void SetSimulated(bool on);
  void SetMass(float m);
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Kinematic: arrives at target within the next physics step. Dynamic and static: as close as
  // the simulation allows (static ones jump).
  void MovePosition(Vec2 target);
  Vec2 position() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Used by the physics system and colliders.
  BodyId body() const { return body_; }
  BodyId EnsureBody();

 private:
  // This object or a parent of it is marked for removal.
  bool GoingWithObject() const;
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  BodyId body_;
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
};

}  // namespace tk

TK_ENUM(tk::RigidbodyType2D, "Dynamic", "Kinematic", "Static")
