// CollectableObject: the base of what hero crowds pick up (the weapons). One frame after it starts
// it runs Init, which registers it with its play's crowd registry; a hero crowd whose leader
// touches it calls OnCollect. Switched off, it counts as gone (IsDead).
// A scene component of the level; the registry keeps Ref<CollectableObject>.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class CollectableObject : public tk::Component {
  TK_COMPONENT(CollectableObject, tk::Component)
 public:
  static constexpr float kReach = 0.7f;  // a leader this near touches it

  // Registers with the registry (GroupManager::Register). Kinds extend it.
  virtual void Init();
  // A hero crowd touched it; nothing in the base.
  virtual void OnCollect() {}
  bool IsDead() const { return !gameObject()->activeInHierarchy(); }

  void Start() override;

 private:
  tk::Sequence DoInit();
};
