// How a text is drawn: size, colour, alignment, wrapping, spacing, outline. A plain value;
// every pixel value is multiplied by `scale` (the UI canvas scale), including <size=N> tags.
#pragma once
#include "platform/core/Math.h"

namespace tk {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  float size = 36;              // font size in pixels
  Color color = Color::White();
  TextAlign align = TextAlign::Left;  // also where the position anchors: left edge, centre, right edge
  float maxWidth = 0;           // wrap width in pixels; 0 never wraps
  float lineSpacing = 1;        // multiple of the font's line height
  float outline = 0;            // outline width in pixels; 0 draws none
  Color outlineColor = Color::FromRGBA8(0x2B, 0x21, 0x40);
  bool bold = false;
  float scale = 1;
  bool operator==(const TextStyle&) const = default;
};

}  // namespace tk
