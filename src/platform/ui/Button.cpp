/*
 * Shows a press as a change of scale and tint, and runs onClick when a click arrives. Start
 * records the object's scale and Graphic colour as the rest look. Press, release, disable and
 * SetInteractable then go through ApplyLook, which recomputes the look from those recorded values,
 * so repeated presses do not add up.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Graphic.h"

namespace tk {

TK_REGISTER_COMPONENT(Button) {
  t.Field("interactable", &Button::interactable).Field("pressedScale", &Button::pressedScale);
  t.Field("pressedTint", &Button::pressedTint).Field("disabledTint", &Button::disabledTint);
  t.Field("onClick", &Button::onClick);
  t.Op("Click", &Button::Click).Op("SetInteractable", &Button::SetInteractable);
}

void Button::Start() {
  restScale_ = transform().localScale();
  if (auto* g = GetComponent<Graphic>()) restColor_ = g->color;
  captured_ = true;
  ApplyLook();
}

void Button::ApplyLook() {
  // Until Start has run the rest values are plain defaults (scale 1, white) and would overwrite
  // the authored look.
  if (!captured_) return;
  transform().SetLocalScale(pressed_ ? restScale_ * pressedScale : restScale_);
  if (auto* g = GetComponent<Graphic>())
    g->color = !interactable ? restColor_ * disabledTint : pressed_ ? restColor_ * pressedTint : restColor_;
}

void Button::SetInteractable(bool on) {
  interactable = on;
  if (!on) pressed_ = false;
  ApplyLook();
}

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable) return;
  pressed_ = true;
  ApplyLook();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyLook();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnDisable() {
  pressed_ = false;
  ApplyLook();
}

}  // namespace tk
