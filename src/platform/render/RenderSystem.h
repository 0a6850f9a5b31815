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
  // `hidden`: something drawn after the world (the UI) paints the whole target, so only the
  // frame is started and nothing is drawn.
  void DrawWorld(Scene& scene, Graphics& g, bool hidden = false);
  size_t lastDrawn() const { return drawn_; }

 private:
  // The frame's renderers with their place in creation order: sorted by (order, place), so
  // that the sort is stable without the buffer std::stable_sort allocates on every call.
  struct Entry {
    int order;
    size_t place;
    Renderer* renderer;
  };
  std::vector<Entry> list_;
  size_t drawn_ = 0;
};

}  // namespace tk
