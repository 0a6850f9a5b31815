// A UI image: a sprite by resource path stretched over the element (or keeping its aspect), or a
// plain colour when there is no sprite; fillAmount shows a left-to-right part (progress bars).
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace tk {

class Image : public Graphic {
  TK_COMPONENT(Image, Graphic)
 public:
  std::string sprite;
  bool preserveAspect = false;
  float fillAmount = 1;
  float cornerRadius = 0;  // canvas units, for plain-colour panels and buttons

  void SetSprite(std::string s) { sprite = std::move(s); }
  void SetFillAmount(float f) { fillAmount = Clamp01(f); }
  void DrawUi(Graphics& g, const Rect& screenRect, float canvasScale) override;
  // A plain square-cornered colour, opaque and whole (a screen's backdrop, a strip).
  bool PaintsItsRect(float alpha) const override;

 private:
  std::vector<Vec2> outline_;  // this frame's panel outline, reused
};

}  // namespace tk
