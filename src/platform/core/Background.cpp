/*
 * Runs a job on a detached thread, or inline to completion when the build targets Emscripten.
 */
#include "platform/core/Background.h"

#include <thread>
#include <utility>

namespace tk {

bool Background::HasThreads() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}

void Background::Detach(std::function<void()> job) {
  if (!HasThreads()) {
    job();
    return;
  }
  std::thread(std::move(job)).detach();
}

}  // namespace tk
