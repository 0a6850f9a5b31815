// The root of a screen-space UI tree, laid out on a 1080 × 1920 reference canvas scaled to fit
// the window (the extra room of a wider or taller window extends the canvas). Canvases draw
// after the world, by sorting order; inside one, children draw after their parents.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace tk {

class Canvas : public Component {
  TK_COMPONENT(Canvas, Component)
 public:
  float referenceWidth = 1080;
  float referenceHeight = 1920;
  int sortingOrder = 0;
  // A strip along the bottom of the window, in canvas units, that other canvases leave free (an
  // ad banner's); 0 when none. A canvas with `usesReservedStrip` (the banner itself, full-screen
  // ads) still lays out over the whole window.
  static inline float reservedBottom = 0;
  bool usesReservedStrip = false;

  // Set by the UI system each frame from the window size.
  float scale = 0.5f;        // pixels per canvas unit
  Vec2 size{1080, 1920};     // the canvas in canvas units
  void Fit(int windowWidth, int windowHeight);
};

}  // namespace tk
