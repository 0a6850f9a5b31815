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
  RectTransform* rectTransform() const;
  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
};

}  // namespace tk
