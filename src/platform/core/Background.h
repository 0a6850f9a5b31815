// Work beside the game thread, where the platform has threads. The web build has none (no shared
// memory without cross-origin isolation), so there a job runs at once on the calling thread:
// give it only work that is bounded and touches only what it owns.
#pragma once
#include <functional>

namespace tk {

class Background {
 public:
  // Whether jobs run beside the calling thread.
  static bool HasThreads();
  // Runs `job` on a thread of its own that nobody waits for (it must own what it touches);
  // without threads, runs it now and returns when it is done.
  static void Detach(std::function<void()> job);
};

}  // namespace tk
