// Button2D, Button2D2, SpriteButton: the small tap buttons of a level (a collider in the world,
// not a UI button). Each is a scene component beside a collider, bound by the level file:
//   Button2D      on touch down runs `callback`, unless a message, no-internet or level-rewind
//                 dialog is showing or the level is over;
//   Button2D2     a held button: on touch down (same gate, without the rewind dialog) sets the
//                 animation flag "isHolding"; on touch up clears it, fires the trigger "Click"
//                 when held under 0.3 s, and runs `callback`;
//   SpriteButton  on touch down runs `action`, without a gate.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Animator.h"

// Whether the level takes a tap: no blocking dialog showing and the level not over. `rewind`
// also counts the level-rewind dialog as blocking.
bool LevelTakesTaps(bool rewind);

class Button2D : public tk::Component {
  TK_COMPONENT(Button2D, tk::Component)
 public:
  tk::Event callback;

  // Runs callback when the gate is open. Main thread.
  void Press();
  void OnPointerDown(const tk::PointerEvent&) override { Press(); }
};

class Button2D2 : public tk::Component {
  TK_COMPONENT(Button2D2, tk::Component)
 public:
  tk::Event callback;
  tk::Ref<tk::Animator> anim;  // found on start when not set (this object or a child)
  bool isDown = false;
  float timer = 0;

  void Start() override;
  void Update() override;
  // The touch, as the pointer reports it; callable from automation.
  void Down();
  void Up();
  void OnPointerDown(const tk::PointerEvent&) override { Down(); }
  void OnPointerUp(const tk::PointerEvent&) override { Up(); }
};

class SpriteButton : public tk::Component {
  TK_COMPONENT(SpriteButton, tk::Component)
 public:
  tk::Event action;

  void Press() { action.Invoke(); }
  void OnPointerDown(const tk::PointerEvent&) override { Press(); }
};
