// Delivers this frame's pointer events to the scene: UI elements first, then the topmost
// collider under the pointer. Down goes to the object under the pointer; Up goes to the object
// that took the Down (Click too, when released over it); Enter when the pointer moves onto a new
// object. Every component of the receiving object gets the callback.
// The UI layer and the physics layer plug in their hit tests.
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace tk {

class PointerSystem : public SceneSystem {
 public:
  // The UI element under a screen point (topmost first), or null.
  std::function<GameObject*(Scene&, Vec2 screen)> uiHitTest;
  // The topmost collider's object under a world point, or null.
  std::function<GameObject*(Scene&, Vec2 world)> worldHitTest;

  void PointerStage(Scene& scene) override;
  GameObject* pressed() const { return pressed_.get(); }
  // The press under way becomes a drag (a scroll area took it): its release clicks nothing.
  void CancelClick() { clickCancelled_ = true; }

 private:
  GameObject* HitTest(Scene& scene, Vec2 screen, bool& isUi);
  static void Send(GameObject* o, void (*call)(Component*, const PointerEvent&), const PointerEvent& e);

  Ref<GameObject> pressed_, hovered_;
  bool pressedIsUi_ = false;
  bool clickCancelled_ = false;
};

}  // namespace tk
