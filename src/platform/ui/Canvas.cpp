/*
 * Fit turns a window size into pixels per canvas unit and the canvas size that fills the window.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace tk {

TK_REGISTER_COMPONENT(Canvas) {
  t.Field("referenceWidth", &Canvas::referenceWidth).Field("referenceHeight", &Canvas::referenceHeight);
  t.Field("sortingOrder", &Canvas::sortingOrder).Field("usesReservedStrip", &Canvas::usesReservedStrip);
}

void Canvas::Fit(int w, int h) {
  if (w <= 0 || h <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return;
  // The smaller ratio keeps the whole reference area visible: 540 × 1200 gives min(0.5, 0.625) =
  // 0.5 and a 1080 × 2400 canvas.
  scale = std::min(float(w) / referenceWidth, float(h) / referenceHeight);
  size = {float(w) / scale, float(h) / scale};
}

}  // namespace tk
