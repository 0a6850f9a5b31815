// The base of visible UI elements (images, texts): a colour and whether the element catches the
// pointer. Drawn by the UI system in tree order, in the element's RectTransform.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace tk {

class Graphics;
class RectTransform;

class Graphic : public Component {
  TK_COMPONENT(Graphic, Component)
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  virtual void DrawUi(Graphics& g, const Rect& screenRect, float canvasScale) = 0;
  // Whether drawing it with its colour's alpha times `alpha` paints every pixel of its
  // rectangle opaquely, hiding what was drawn there before (the UI system skips what such
  // rectangles hide together).
  virtual bool PaintsItsRect(float /*alpha*/) const { return false; }
  RectTransform* rectTransform() const;
  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
};

}  // namespace tk
