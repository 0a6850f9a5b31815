/*
 * Registers the sorting order, the tint and two setters that concrete renderers share.
 */
#include "platform/render/Renderer.h"

namespace tk {

TK_REGISTER_COMPONENT(Renderer) {
  t.Field("sortingOrder", &Renderer::sortingOrder).Field("color", &Renderer::color);
  t.Op("SetSortingOrder", &Renderer::SetSortingOrder).Op("SetAlpha", &Renderer::SetAlpha);
}

}  // namespace tk
