// The orthographic camera of the world: the first live Camera is the main one. Its size is half
// the visible height in world units (4.44 shows a 5-unit-wide portrait scene at 9:16).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera2D.h"

namespace tk {

class Camera : public Component {
  TK_COMPONENT(Camera, Component)
 public:
  float orthographicSize = 4.44f;
  Color backgroundColor = Color::FromRGBA8(0x8B, 0xCB, 0x5A);

  static Camera* main();  // of the current scene
  Camera2D View() const { return {transform().position(), orthographicSize}; }
  void SetOrthographicSize(float s) { orthographicSize = s; }
};

}  // namespace tk
