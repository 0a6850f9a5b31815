// Lays out rich text: splits it into runs of one font each (glyph fallback), wraps words to
// the style's width, stacks lines and aligns them. Pure given a TextMetrics, so it can be
// checked with made-up metrics; the text renderer supplies real font metrics.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RichText.h"
#include "platform/render/TextStyle.h"

namespace tk {

struct LineMetrics {
  float ascent = 0;  // baseline below the line's top
  float height = 0;  // distance from one line to the next at spacing 1
};

// What layout needs to know about fonts and icons. Implementations may cache.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual int PickFont(char32_t codepoint, bool bold) = 0;
  virtual float Advance(std::string_view utf8, int font, bool bold, int sizePx) = 0;
  virtual LineMetrics Line(bool bold, int sizePx) = 0;
  virtual float SpriteAspect(int sprite) = 0;  // width / height of the icon
};

// One piece of a laid-out text: a run of one font and look, or an inline icon.
struct PlacedRun {
  Rect box;          // pixels, from the top-left of the text block
  std::string text;  // empty for icons
  int font = 0;
  bool bold = false;
  int sizePx = 0;
  Color color;
  int sprite = -1;   // icon index, or -1 for text
};

class TextLayout {
 public:
  // Lays the text out; an empty text gives no runs and a zero width.
  static TextLayout Build(const RichText& text, const TextStyle& style, TextMetrics& metrics);

  std::vector<PlacedRun> runs;
  Vec2 size;            // widest line, total height (pixels)
  float boxWidth = 0;   // the width lines are aligned in: maxWidth when wrapping, else size.x
  int lineCount = 0;
};

}  // namespace tk
