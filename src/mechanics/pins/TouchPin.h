// TouchPin: a sliding pin that blocks a passage of a pin level. The player touches it and
// releases: a tap (release within 0.4 of the touch-down) or a release along the pin's up (pull)
// direction slides the pin out; any other swipe wiggles it. A pin that meets another pin while
// sliding jams, wiggles and slides back to rest. A pin that gets out flies off, hides, and the
// group registry rebuilds the walking grid and every crowd's path (GroupManager::OnRefresh).
// Lives on the pin's root (which carries the touch collider); the level file sets the fields.
// The slide, slide-back and wiggle advance once per physics step and stop with the object.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"

class Pin;

class GroupManager;

class TouchPin : public tk::Component {
  TK_COMPONENT(TouchPin, tk::Component)
 public:
  static constexpr float kTapDistance = 0.4f;
  static constexpr float kOutDistance = 0.4f;
  static constexpr int kOutSortingOrder = 91;

  tk::Ref<tk::Rigidbody2D> box;         // the sliding body, moved directly by this component
  tk::Ref<tk::GameObject> from;         // rest position of the body
  tk::Ref<tk::GameObject> to;           // pulled-out position of the body
  tk::Ref<Pin> pin;                     // the contact sensor on the body
  tk::Ref<tk::GameObject> pinTransform; // the visual: pulsed while held, wiggled on a failed pull
  float matFriction = 0;                // material given to the body's colliders at the pull
  float matBounciness = 0;
  tk::Ref<tk::Renderer> sr;             // drawn with sorting order 91 once the pin is out
  bool isJam = false;
  bool isMoving = false;  // from a pull until a jammed pin is back at rest (an out pin stays moving)
  bool isDone = false;
  tk::Vec2 touchPos;
  bool isHolding = false;
  float a = 0;
  tk::Vec2 scaleVt{1, 1};
  tk::Vec2 vt{1, 1};

  // The sensor reports a jam while sliding.
  void Jam() { isJam = true; }
  bool IsPassed() const { return isDone; }
  tk::Vec2 GetPos() const;
  // The pull direction in world space (the root's up).
  tk::Vec2 PullDirection() const;

  // Pointer handling: touch down starts holding, touch up tests the pull. Main thread, after Start.
  // Update feeds them from tk::Input: a press over the root's own colliders is a touch down (so
  // the pin's visual or body over the touch area never hides it); any release after it, a touch up.
  void TouchDown(tk::Vec2 world);
  void TouchUp(tk::Vec2 world);

  void Start() override;
  void Update() override;

 private:
  // The pin input of this pin's play: its registry's drag gate and the controller's pin gate.
  bool InputOpen() const;
  void SetInputOpen(bool open);
  GroupManager* Registry() const;
  tk::Sequence SlideOut();
  tk::Sequence SlideBack();
  tk::Sequence Wiggle();
  tk::Vec2 BodyPos() const;
  void SetBodyPos(tk::Vec2 p);
};
