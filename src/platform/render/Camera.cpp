/*
 * Registers the camera's fields by name and asks the current scene for its camera on each main()
 * call, keeping no pointer.
 */
#include "platform/render/Camera.h"

#include "platform/core/Scene.h"

namespace tk {

TK_REGISTER_COMPONENT(Camera) {
  t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
  t.Op("SetOrthographicSize", &Camera::SetOrthographicSize);
}

Camera* Camera::main() {
  Scene* s = Scene::Current();
  return s ? s->FindFirst<Camera>() : nullptr;
}

}  // namespace tk
