// Draws the world of a scene: the main camera's view, then every live Renderer by sorting order
// (creation order breaks ties). The UI draws after it (UiSystem).
#pragma once
#include <cstddef>
#include <vector>

namespace tk {

class Graphics;
class Renderer;
class Scene;

class RenderSystem {
 public:
  // Clears to the main camera's background and draws the world. Call between frames.
  void DrawWorld(Scene& scene, Graphics& g);
  size_t lastDrawn() const { return drawn_; }

 private:
  std::vector<Renderer*> list_;
  size_t drawn_ = 0;
};

}  // namespace tk
