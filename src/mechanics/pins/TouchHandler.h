// TouchHandler: the pointer converted from screen to world through the main camera. Every drag
// in the game (pins, line ends) reads the pointer through GetMousePosition.
// A scene component; the camera is cached on start and looked up again whenever it is missing.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"

class TouchHandler : public tk::Component {
  TK_COMPONENT(TouchHandler, tk::Component)
 public:
  static inline tk::Ref<tk::Camera> cam;  // the main camera, or null

  void Start() override;
  void OnDestroy() override;
  // The pointer's world position now (the raw pointer world point without a camera). Any time.
  static tk::Vec2 GetMousePosition();
};
