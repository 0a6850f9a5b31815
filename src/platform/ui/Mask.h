// Clips the children of a UI element to the element's rectangle: they draw only inside it and
// catch the pointer only inside it (scroll areas, level grids). The element's own Graphic is
// drawn unless showMaskGraphic is off. Nested masks clip to their intersection.
// Lifetime: a plain component read by the UI system each frame.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace tk {

class Mask : public Component {
  TK_COMPONENT(Mask, Component)
 public:
  bool showMaskGraphic = true;

  // Whether `o` clips its children now (an enabled Mask on it).
  static bool Clips(const GameObject& o);
};

}  // namespace tk
