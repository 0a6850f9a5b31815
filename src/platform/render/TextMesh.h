// Rich text drawn in the world at its object (number badges, pop-ups): height in world units,
// alignment, bold, outline. Understands <sprite=N>, <color=#RRGGBB>, <size=N> and line breaks.
#pragma once
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextStyle.h"

namespace tk {

class TextMesh : public Renderer {
  TK_COMPONENT(TextMesh, Renderer)
 public:
  std::string text;
  float fontSize = 0.3f;   // world units
  TextAlign alignment = TextAlign::Center;
  bool bold = true;
  float outline = 0;       // world units
  Color outlineColor = Color::FromRGBA8(0x2B, 0x21, 0x40);

  void SetText(std::string t) { text = std::move(t); }
  void Draw(Graphics& g) override;

 private:
  // The layout last drawn, kept while the text, the style and the fonts stay the same.
  std::string laidText_;
  TextStyle laidStyle_;
  int laidFonts_ = -1;
  TextLayout layout_;
};

}  // namespace tk
