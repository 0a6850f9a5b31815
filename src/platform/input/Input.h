// The pointer (mouse or a touch) and the back key, as the game polls them during a frame.
// The runtime (or automation) feeds events between frames; BeginFrame turns them into this
// frame's state. One pointer only, like a phone game played with one finger.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace tk {

enum class PointerPhase { Down, Move, Up };

struct PointerInput {
  PointerPhase phase;
  Vec2 screen;  // pixels, top-left origin
};

class Input {
 public:
  // Polling (valid during the frame).
  static bool GetMouseButtonDown() { return S().down; }  // pressed this frame
  static bool GetMouseButton() { return S().held; }      // held now
  static bool GetMouseButtonUp() { return S().up; }      // released this frame
  static Vec2 mousePosition() { return S().position; }   // screen pixels
  static Vec2 MouseWorldPosition();                       // through the main camera
  static bool BackPressed() { return S().back; }          // Escape (or the window's close) this frame
  static float WheelDelta() { return S().wheel; }         // scroll this frame (+ away from the user)
  // The events of this frame in order (the pointer system dispatches them).
  static const std::vector<PointerInput>& FrameEvents() { return S().frameEvents; }

  // Feeding (runtime and automation).
  static void QueuePointer(PointerPhase phase, Vec2 screen);
  static void QueueBack();
  static void QueueWheel(float delta);
  static void BeginFrame();  // moves the queued events into this frame's state
  static void Reset();

  // Screen to world for the main camera (set by the renderer's camera).
  static std::function<Vec2(Vec2)> screenToWorld;

 private:
  struct State {
    bool down = false, held = false, up = false, back = false;
    Vec2 position;
    float wheel = 0;
    std::vector<PointerInput> queued, frameEvents;
    bool queuedBack = false;
    float queuedWheel = 0;
  };
  static State& S();
};

}  // namespace tk
