// The grave that replaces a dead figure: the figure's child at index 2, hidden in the figure's
// prefab and shown by the figure's death. Its first child renderer takes the depth order of its
// height and its first child particle effect plays when it starts.
#pragma once
#include "battle/ParticlePuff.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"

class Grave : public tk::Component {
  TK_COMPONENT(Grave, tk::Component)
 public:
  tk::Ref<tk::Renderer> sr;
  tk::Ref<ParticlePuff> ps;

  void Start() override;
  // Switches the grave on. Callable at any time while the figure lives.
  void Show();
};
