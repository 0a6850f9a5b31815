// Fades and switches off a whole UI branch: the alpha multiplies the colour alpha of every
// Graphic on this object and below it (nested groups multiply), and with blocksRaycasts off no
// element of the branch catches the pointer. Animators fade panels through it.
// Lifetime: a plain component of the branch's root; the UI system reads it when drawing and
// hit testing, so changes show on the next frame.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace tk {

class CanvasGroup : public Component {
  TK_COMPONENT(CanvasGroup, Component)
 public:
  float alpha = 1;
  bool blocksRaycasts = true;

  void SetAlpha(float a) { alpha = Clamp01(a); }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
  // The product of the enabled groups on `o` and its ancestors (1 without any).
  static float EffectiveAlpha(const GameObject& o);
  // False when an enabled group on `o` or an ancestor blocks no raycasts.
  static bool BlocksRaycasts(const GameObject& o);
};

}  // namespace tk
