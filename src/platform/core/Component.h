// Behaviour attached to a GameObject. Hooks run in the frame order of Scene (see Scene.h).
// Lifetime: owned by its GameObject; Destroy only marks it, the scene removes it at the end of
// the frame. Timed sequences it starts belong to it: they stop when its object is deactivated and
// their frames are destroyed before any other teardown when it is destroyed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace tk {

struct TypeInfo;
class Collider2D;
class Scene;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  GameObject* gameObject = nullptr;     // the other object
  Vec2 point{}, normal{};
};

struct PointerEvent {
  Vec2 screen{};  // pixels, top-left origin
  Vec2 world{};   // through the main camera
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual const TypeInfo& Type() const = 0;
  static const TypeInfo& StaticType();  // the root of every component type

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const { return owner_->transform(); }
  Scene* scene() const { return owner_ ? owner_->scene() : nullptr; }
  const std::string& name() const { return owner_->name; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in a live scene, and not marked for destruction.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const { return owner_->GetComponent<T>(); }

  // Hooks. Awake runs once when the object is first live and active; Start once before the
  // first Update; OnDestroy once before removal (only for components that were awoken).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  virtual void OnPointerEnter(const PointerEvent& /*e*/) {}
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
  // UI: whether a pointer landing on a child element should come to this object instead.
  virtual bool WantsPointer() const { return false; }

  // Timed sequences. StartSequence runs the sequence at once up to its first wait; it refuses
  // (and destroys the sequence) when this component is not active and enabled.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  bool IsRunning(SequenceId id) const;

  // Delayed calls of an operation by name (an operation described for this component's type).
  void Invoke(std::string_view operation, float delaySeconds);
  void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;

  // Marks for removal at the end of the frame (after `delay` game seconds when given).
  static void Destroy(Component* c);
  static void Destroy(GameObject* o, float delaySeconds = 0);

 private:
  friend class GameObject;
  friend class Scene;
  Sequence DoInvoke(std::string operation, float delay, float repeat);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableState_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyed_ = false;
  size_t sceneIndex_ = SIZE_MAX;  // slot in the scene's live list
};

}  // namespace tk
