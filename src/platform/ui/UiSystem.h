// The UI of a scene: fits every canvas to the window, draws canvases after the world (by sorting
// order, children after parents; masks clip their children, canvas groups fade branches; skeletal
// figures under a RectTransform draw in that order too), and finds the UI element under a screen
// point (the topmost raycast target inside every mask above it, handed to the nearest ancestor
// that wants the pointer, such as a Button).
#pragma once
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace tk {

class Canvas;
class GameObject;
class Graphics;
class Scene;

class UiSystem {
 public:
  void Fit(Scene& scene, int windowWidth, int windowHeight);
  // Draws every canvas; with the target's SkipCovered on, what opaque full-width strips drawn
  // after it hide together (a screen's plain backdrop and the banner's strip, see
  // Graphic::PaintsItsRect) is left out.
  void Draw(Scene& scene, Graphics& g);
  // Whether the UI (skipping covered on) paints the whole target over the world: the world then
  // need not be drawn.
  bool HidesWorld(Scene& scene, Graphics& g);
  GameObject* HitTest(Scene& scene, Vec2 screen);
  // The screen rectangle of a UI object (nothing when it has no RectTransform).
  static std::optional<Rect> ScreenRectOf(GameObject& o);

  // An opaque full-width element of the frame: its draw step and its rows (screen pixels).
  struct Strip {
    int step;
    float top, bottom;
  };

 private:
  // The live canvases by sorting order, in a kept list (valid until the next call).
  const std::vector<Canvas*>& Canvases(Scene& scene);
  int Cover(Scene& scene, Graphics& g);  // the draw step that hides all before it, or -1
  std::vector<Strip> strips_;  // Cover's, kept
  std::vector<char> rows_;
  std::vector<Canvas*> canvases_;
  int width_ = 540, height_ = 960;
};

}  // namespace tk
