/*
 * Polls a condition once per frame against a deadline on the owner's scene clock.
 */
#include "battle/WaitFor.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

tk::Sequence WaitFor(tk::Component& owner, std::function<bool()> done, float timeout, std::string what,
                     bool* timedOut) {
  if (timedOut) *timedOut = false;
  const double end = owner.scene()->time().time + timeout;
  tk::Scene* scene = owner.scene();
  // The condition is tested before the deadline, so one already true returns without waiting a
  // frame, and one met on the last frame still succeeds.
  while (!done()) {
    if (scene->time().time >= end) {
      tk::Log::Error("sequence", owner.gameObject()->Path() + ": gave up waiting for " + what + " after " +
                                     std::to_string(int(timeout)) + " s");
      if (timedOut) *timedOut = true;
      co_return;
    }
    co_await tk::NextFrame();
  }
}
