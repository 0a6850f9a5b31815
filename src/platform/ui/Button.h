// A pressable UI element: onClick runs when a press is released over it while interactable.
// While pressed it shows its pressed look (scaled down and tinted); a disabled look when not
// interactable. Click sound and the like are bound in onClick like any other call.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeBuilder.h"

namespace tk {

class Button : public Component {
  TK_COMPONENT(Button, Component)
 public:
  bool interactable = true;
  float pressedScale = 0.94f;
  Color pressedTint = Color::FromRGBA8(0xD8, 0xD8, 0xD8);
  Color disabledTint = Color::FromRGBA8(0x9A, 0x9A, 0x9A, 0xC0);
  Event onClick;

  bool WantsPointer() const override { return true; }
  void SetInteractable(bool on);
  // Presses the button as a click would (automation and keyboard).
  void Click();
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;
  void Start() override;

 private:
  void ApplyLook();
  bool pressed_ = false;
  Vec2 restScale_{1, 1};
  Color restColor_ = Color::White();
  bool captured_ = false;
};

}  // namespace tk
