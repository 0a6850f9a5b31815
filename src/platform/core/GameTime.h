// The clock of one scene: game time (scaled by timeScale) and real time, frame and step counts.
#pragma once
#include <cstdint>

namespace tk {

struct GameTime {
  double time = 0;               // game seconds since the scene started
  double unscaledTime = 0;       // real seconds since the scene started
  float deltaTime = 0;           // game seconds of this frame (fixedDeltaTime inside FixedUpdate)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;  // physics step
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace tk
