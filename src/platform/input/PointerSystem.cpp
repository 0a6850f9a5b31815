/*
 * Replays the frame's pointer events in order, hit-testing each one and calling the components of
 * the object concerned. The pressed and hovered objects persist between frames, so a press may end
 * many frames after it began.
 */
#include "platform/input/PointerSystem.h"

#include "platform/core/Component.h"

namespace tk {

GameObject* PointerSystem::HitTest(Scene& scene, Vec2 screen, bool& isUi) {
  isUi = false;
  if (uiHitTest)
    if (GameObject* o = uiHitTest(scene, screen)) {
      isUi = true;
      return o;
    }
  if (worldHitTest) {
    Vec2 world = Input::screenToWorld ? Input::screenToWorld(screen) : screen;
    return worldHitTest(scene, world);
  }
  return nullptr;
}

void PointerSystem::Send(GameObject* o, void (*call)(Component*, const PointerEvent&), const PointerEvent& e) {
  if (!o) return;
  // A callback may destroy the object, so the loop tests this reference before touching it again.
  // The count taken up front leaves out components added meanwhile, and the second bound covers a
  // list that has shrunk.
  Ref<GameObject> keep(o);
  const size_t n = o->components().size();
  for (size_t i = 0; i < n && keep && i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (c->isActiveAndEnabled()) call(c, e);
  }
}

void PointerSystem::PointerStage(Scene& scene) {
  for (const PointerInput& in : Input::FrameEvents()) {
    PointerEvent e{in.screen, Input::screenToWorld ? Input::screenToWorld(in.screen) : in.screen};
    bool isUi = false;
    GameObject* hit = HitTest(scene, in.screen, isUi);
    if (hit != hovered_.get()) {
      // Set even when nothing is hit, so coming back to the same object from empty space enters it
      // again.
      hovered_ = hit;
      Send(hit, [](Component* c, const PointerEvent& ev) { c->OnPointerEnter(ev); }, e);
    }
    switch (in.phase) {
      case PointerPhase::Down:
        pressed_ = hit;
        pressedIsUi_ = isUi;
        // A cancelled click lasts for one press only.
        clickCancelled_ = false;
        Send(hit, [](Component* c, const PointerEvent& ev) { c->OnPointerDown(ev); }, e);
        break;
      case PointerPhase::Up: {
        GameObject* target = pressed_.get();
        // Cleared before the callbacks, so pressed() is already null inside OnPointerUp and
        // OnPointerClick.
        pressed_.reset();
        Send(target, [](Component* c, const PointerEvent& ev) { c->OnPointerUp(ev); }, e);
        if (target && target == hit && !clickCancelled_)
          Send(target, [](Component* c, const PointerEvent& ev) { c->OnPointerClick(ev); }, e);
        break;
      }
      case PointerPhase::Move:
        break;
    }
  }
}

}  // namespace tk
