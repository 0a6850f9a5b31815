// The base of every 2D collider: trigger flag, offset, material, and the shape it keeps in the
// physics world while enabled. The shape is built on the Rigidbody2D of the object or a parent,
// or on a static body of the collider's own. Contacts reach every component of the collider's
// object (and of its body's object) after each physics step.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsTypes.h"

namespace tk {

class PhysicsSystem;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
  TK_COMPONENT(Collider2D, Component)
 public:
  bool isTrigger = false;
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0;
  float density = 1;

  void SetTrigger(bool trigger);
  // Rebuilds the shape after a change of size, points or offset.
  void Refresh();
  Rigidbody2D* attachedRigidbody() const;
  ShapeId shape() const { return shape_; }
  bool OverlapPoint(Vec2 world) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Builds the shape on `body`; `origin` is this collider's object origin in body space and
  // `scale` its absolute world scale.
  virtual Result<ShapeId> BuildShape(PhysicsWorld& world, BodyId body, Vec2 origin, float angle, Vec2 scale) = 0;
  PhysicsMaterial Material() const { return {friction, bounciness, density}; }
  // Outline points (plus offset) of this collider, scaled and placed in body space.
  std::vector<Vec2> BodyPoints(const std::vector<Vec2>& points, Vec2 origin, float angle, Vec2 scale) const;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;  // moves its colliders onto a rebuilt body (SetBodyType)
  void Build();
  void Release();

  PhysicsSystem* system_ = nullptr;
  Ref<Rigidbody2D> rigidbody_;
  BodyId ownBody_;  // static body when no Rigidbody2D is above
  ShapeId shape_;
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
};

}  // namespace tk
