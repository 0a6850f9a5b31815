// The base of everything drawn in the world: a sorting order and a tint. The render system
// draws live renderers by sorting order, then creation order, through the main camera.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextAlignNames.h"

namespace tk {

class Graphics;

class Renderer : public Component {
  TK_COMPONENT(Renderer, Component)
 public:
  int sortingOrder = 0;
  Color color = Color::White();

  // Draws in world space; called only while the renderer is live, once a frame.
  virtual void Draw(Graphics& g) = 0;
  // Whether this frame's Draw hides the whole target (an opaque layer over the full view): the
  // render system then skips what sorts under it. Asked once a frame before drawing.
  virtual bool CoversView(const Graphics&) { return false; }
  void SetSortingOrder(int order) { sortingOrder = order; }
  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
};

}  // namespace tk
