// TouchHandler: the pointer in world units; see TouchHandler.h.
#include "mechanics/pins/TouchHandler.h"

#include "platform/input/Input.h"

TK_REGISTER_COMPONENT(TouchHandler) {}
TK_REGISTER_STATICS(TouchHandler) { s.Op("GetMousePosition", &TouchHandler::GetMousePosition); }

void TouchHandler::Start() { cam = tk::Camera::main(); }

void TouchHandler::OnDestroy() { cam = nullptr; }

tk::Vec2 TouchHandler::GetMousePosition() {
  if (!cam) cam = tk::Camera::main();
  // The input layer converts through the current frame's main camera.
  return tk::Input::MouseWorldPosition();
}
