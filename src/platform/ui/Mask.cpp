/*
 * Registers the mask's field and tells whether an object clips its children.
 */
#include "platform/ui/Mask.h"

namespace tk {

TK_REGISTER_COMPONENT(Mask) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

bool Mask::Clips(const GameObject& o) {
  auto* m = o.GetComponent<Mask>();
  return m && m->enabled();
}

}  // namespace tk
