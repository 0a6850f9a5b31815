// Runs the physics world of one scene inside the frame: before each fixed step it moves bodies
// whose objects were moved by code, steps the world, writes simulated poses back to the objects,
// then delivers the step's contact events to both sides. Owns the PhysicsWorld; create it
// beside the Scene and let it die before the scene's objects are gone (it detaches itself).
#pragma once
#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace tk {

class Collider2D;
class Rigidbody2D;

class PhysicsSystem : public SceneSystem {
 public:
  explicit PhysicsSystem(Scene& scene, const PhysicsWorldDef& def = {});
  ~PhysicsSystem() override;

  static PhysicsSystem* Of(const Scene* scene) { return scene ? scene->GetSystem<PhysicsSystem>() : nullptr; }
  PhysicsWorld& world() { return world_; }
  Scene& scene() { return scene_; }

  void FixedStep(Scene& scene, float dt) override;

  // Bookkeeping for components.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddShape(ShapeId id, Collider2D* c, bool ownsBody);
  void RemoveShape(ShapeId id, Collider2D* c);
  Collider2D* ColliderOf(ShapeId id) const;

 private:
  void SyncTransforms();
  void WriteBack();
  void Dispatch(const std::vector<ContactEvent>& events);

  Scene& scene_;
  PhysicsWorld world_;
  std::vector<Ref<Rigidbody2D>> bodies_;
  std::vector<Ref<Collider2D>> ownBodies_;
  std::map<ShapeId, Ref<Collider2D>> shapes_;
  std::vector<ShapeId> released_;  // forgotten after the next dispatch (their exits are pending)
};

}  // namespace tk
