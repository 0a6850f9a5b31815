// A scene: the root objects, the clock, the timed sequences, and the frame loop.
//
// The frame, in order (Tick):
//   1. input events were read by the caller; pending Start calls run
//   2. physics steps at a fixed step while game time is owed; each step is followed by its contact
//      callbacks, FixedUpdate and the sequences waiting for a physics step
//   3. pointer callbacks (UI first, then the topmost collider under the pointer)
//   4. Update; 5. sequences waiting for a frame, for time or for a predicate; 6. LateUpdate
//   7. end-of-frame waits, then removal of everything marked for destruction
//   (rendering is the caller's step 8: Render)
// A frame updates only the components that were alive when it began.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/GameTime.h"
#include "platform/core/Ref.h"
#include "platform/core/SequenceScheduler.h"

namespace tk {

class Component;
class Scene;

// A subsystem that takes part in the frame (physics, pointer input, rendering). Owned elsewhere;
// registered with AddSystem and removed before it dies.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void FixedStep(Scene& /*scene*/, float /*dt*/) {}  // physics step and contact dispatch
  virtual void PointerStage(Scene& /*scene*/) {}             // pointer callbacks
  virtual void BeforeRemoval(Scene& /*scene*/) {}            // end of frame, before removals
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Tears every object down (hooks, then deletion) while the scene's systems still live; the
  // destructor does the same. The scene stays usable, empty.
  void DestroyAll();

  // The scene the game runs in (set by MakeCurrent; cleared when that scene dies).
  static Scene* Current();
  void MakeCurrent();

  // Roots.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Takes ownership of a built tree as a root (or under parent) and brings it to life.
  GameObject* Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // "/A/B/C" or "A/B/C": a root by name, then children by name.
  GameObject* Find(std::string_view path) const;
  // First live component of a type (in tree order), by type name or template.
  Component* FindFirst(std::string_view typeName) const;
  template <class T>
  T* FindFirst() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) return t;
    return nullptr;
  }

  // The frame. realDt is real seconds since the previous frame.
  void Tick(float realDt);

  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  SequenceScheduler& sequences() { return scheduler_; }

  void AddSystem(SceneSystem* s);
  void RemoveSystem(SceneSystem* s);
  template <class T>
  T* GetSystem() const {
    for (SceneSystem* s : systems_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // Live components (awoken, not yet removed), in registration order; null slots are removed
  // ones awaiting compaction at the end of the frame.
  const std::vector<Component*>& liveComponents() const { return components_; }

  // Deferred destruction (Component::Destroy forwards here).
  void MarkForDestroy(GameObject* o, float delaySeconds = 0);
  void MarkForDestroy(Component* c);
  // Removes everything marked now (normally done at the end of the frame).
  void ProcessDestroys();
  bool tearingDown() const { return tearingDown_; }

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueStart(Component* c);
  void RunStarts();
  void TearDown(GameObject* o);         // hooks and sequences of a subtree, before deletion
  void TearDownComponent(Component* c);
  void Compact();
  template <class F>
  void ForEachLive(size_t count, F&& f);

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  struct Delayed { Ref<GameObject> object; double due; };
  std::vector<Delayed> delayed_;
  std::vector<SceneSystem*> systems_;
  GameTime time_;
  SequenceScheduler scheduler_;
  double fixedAccumulator_ = 0;
  bool hasNulls_ = false;
  bool tearingDown_ = false;
};

}  // namespace tk
