/*
 * Registers the fields drawable elements share and finds the RectTransform that sits on the same
 * object.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace tk {

TK_REGISTER_COMPONENT(Graphic) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  t.Op("SetAlpha", &Graphic::SetAlpha);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace tk
