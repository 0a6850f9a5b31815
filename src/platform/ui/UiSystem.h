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
  void Draw(Scene& scene, Graphics& g);
  GameObject* HitTest(Scene& scene, Vec2 screen);
  // The screen rectangle of a UI object (nothing when it has no RectTransform).
  static std::optional<Rect> ScreenRectOf(GameObject& o);

 private:
  std::vector<Canvas*> Canvases(Scene& scene);
  int width_ = 540, height_ = 960;
};

}  // namespace tk
