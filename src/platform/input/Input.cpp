/*
 * Collects input in queues and turns it into one frame's state when BeginFrame runs. All of it
 * sits in a single function-local State, and whatever is queued after BeginFrame waits for the
 * next call.
 */
#include "platform/input/Input.h"

namespace tk {

std::function<Vec2(Vec2)> Input::screenToWorld;

Input::State& Input::S() {
  static State s;
  return s;
}

Vec2 Input::MouseWorldPosition() { return screenToWorld ? screenToWorld(S().position) : S().position; }

void Input::QueuePointer(PointerPhase phase, Vec2 screen) { S().queued.push_back({phase, screen}); }
void Input::QueueBack() { S().queuedBack = true; }
void Input::QueueWheel(float delta) { S().queuedWheel += delta; }

void Input::BeginFrame() {
  State& s = S();
  s.down = s.up = false;
  s.frameEvents = std::move(s.queued);
  s.queued.clear();
  for (const PointerInput& e : s.frameEvents) {
    s.position = e.screen;
    // A repeated Down while held is ignored. Down and Up in one batch set both flags and leave
    // held false, so a quick tap is still seen.
    if (e.phase == PointerPhase::Down && !s.held) {
      s.down = true;
      s.held = true;
    } else if (e.phase == PointerPhase::Up && s.held) {
      s.up = true;
      s.held = false;
    }
  }
  s.back = s.queuedBack;
  s.queuedBack = false;
  s.wheel = s.queuedWheel;
  s.queuedWheel = 0;
}

void Input::Reset() {
  auto keep = std::move(screenToWorld);
  S() = State{};
  screenToWorld = std::move(keep);
}

}  // namespace tk
