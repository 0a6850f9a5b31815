// FlyEffect: single flights of a small effect in the world, from a point to one of its targets
// (or to a given object), calling back on arrival; the merge board flies one from each cell that
// joins the chain to the arena's hero. Lives in the scene (static Instance). Its first child
// holds the flying objects (pooled, reused once hidden), its second child is the template of one.
// The flights run on game time's unscaled clock and end with the effect's object.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class FlyEffect : public tk::Component {
  TK_COMPONENT(FlyEffect, tk::Component)
 public:
  static inline FlyEffect* Instance = nullptr;  // set on creation, cleared on destroy
  ~FlyEffect() override { if (Instance == this) Instance = nullptr; }

  tk::Ref<tk::GameObject> holder;                  // the first child when unset
  tk::Ref<tk::GameObject> flyTemplate;             // the second child when unset
  std::vector<tk::Ref<tk::GameObject>> targets;    // destinations by index
  std::vector<tk::Ref<tk::GameObject>> listObjTransform;  // the pool, in the holder
  bool isActive = false;                           // a flight is under way

  void Awake() override;
  void OnDestroy() override;

  // A flight from `from` (world) to targets[target]; `callback` runs on arrival (not when the
  // flight is stopped first). An unknown target is logged and calls back at once.
  void SetUp(tk::Vec2 from, int target, std::function<void()> callback);
  // As above to `to`; first stops every running flight and hides every flying object.
  void SetUp(tk::Vec2 from, tk::GameObject* to, std::function<void()> callback);
  // Objects flying now.
  int Flying() const;

 private:
  tk::GameObject* Take();
  tk::Sequence DoFly(tk::Ref<tk::GameObject> obj, tk::Vec2 from, tk::Ref<tk::GameObject> to,
                     std::function<void()> callback);
};
