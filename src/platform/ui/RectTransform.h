// The rectangle of a UI element inside its parent's rectangle (or the canvas): anchors as
// fractions of the parent, a pivot, a position of the pivot from the anchors and a size added
// to the anchors' span. Canvas units, y up, origin at the canvas's lower-left corner.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace tk {

class Canvas;

class RectTransform : public Component {
  TK_COMPONENT(RectTransform, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The rectangle in canvas units (x, y: lower-left corner). Scale of the object applies about
  // the pivot (buttons press by scaling).
  Rect CanvasRect() const;
  // The scale the element is drawn at: its own scale times its parents' up to the canvas (sizes
  // only: a mirrored parent does not mirror its children's places).
  Vec2 CanvasScale() const;
  // The rectangle in window pixels (x, y: top-left corner).
  Rect ScreenRect() const;
  Canvas* canvas() const;
  void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
  void SetSizeDelta(Vec2 s) { sizeDelta = s; }
};

}  // namespace tk
