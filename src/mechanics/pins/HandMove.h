// HandMove: the looping drag gesture of a tutorial hand, from the mark `a` to the mark `b`.
// One cycle: hidden for `delay2`; shown at `a` playing "click3" once and holding still for
// `delay` (0.5); then sliding toward `b` by at most 0.09 per frame; at `b` it plays "click_loop"
// once, holds for `delay3`, jumps back to `a` hidden, and the next cycle waits 0.5 / holds 0.8.
// Steps count frames (Update), so the speed follows the frame rate by design.
// `a`, `b` and this object share a parent: the gesture works in local positions. On creation
// (Start) the hand stands on `a`, hidden. A scene component; no ownership of the marks.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

class HandMove : public tk::Component {
  TK_COMPONENT(HandMove, tk::Component)
 public:
  static constexpr float kStep = 0.09f;     // most the hand moves in one frame
  static constexpr float kArrive = 0.02f;   // within this of `b` the hand has arrived

  tk::Ref<tk::GameObject> a;                // start mark of the gesture
  tk::Ref<tk::GameObject> b;                // end mark of the gesture
  tk::Ref<tk::GameObject> t;                // the moving object: this one (set on Awake)
  tk::Ref<tk::SkeletonAnimation> anim;      // found among the children when not set
  float delay = 0.2f;                       // hold at `a` before sliding (0.5 each cycle)
  float delay2 = 0.5f;                      // hidden wait before a cycle
  float delay3 = 0.5f;                      // hold at `b` (0.8 from the second cycle on)
  bool isFirst = false;                     // this cycle has shown the hand and played "click3"
  bool isFirst2 = false;                    // this cycle has played "click_loop"

  // Takes this object as `t` and finds `anim` among the children.
  void Awake() override;
  // Places the hand on `a`, hidden; logs and stays idle when a mark is missing.
  void Start() override;
  // One frame of the gesture.
  void Update() override;

 private:
  void Play(const char* name);
};
