/*
 * Draws rich text at a world position by converting its world-unit sizes to pixels and laying it
 * out in screen space. The layout is kept between draws and rebuilt only when something it was
 * made from changes.
 */
#include "platform/render/TextMesh.h"

#include "platform/render/Graphics.h"

namespace tk {

TK_REGISTER_COMPONENT(TextMesh) {
  t.Field("text", &TextMesh::text).Field("fontSize", &TextMesh::fontSize).Field("alignment", &TextMesh::alignment);
  t.Field("bold", &TextMesh::bold).Field("outline", &TextMesh::outline).Field("outlineColor", &TextMesh::outlineColor);
  t.Op("SetText", &TextMesh::SetText);
}

void TextMesh::Draw(Graphics& g) {
  if (text.empty() || color.a <= 0) return;
  const float ppu = g.PixelsPerUnit() * std::fabs(transform().lossyScale().y);
  TextStyle style;
  style.size = fontSize * ppu;
  style.color = color;
  style.align = alignment;
  style.bold = bold;
  style.outline = outline * ppu;
  style.outlineColor = outlineColor;
  // The style holds the pixel size and the colour, so zooming, rescaling or fading also lays the
  // text out again, not just new text.
  if (laidFonts_ != g.FontSerial() || !(laidStyle_ == style) || laidText_ != text) {
    layout_ = g.LayoutText(text, style);
    laidText_ = text;
    laidStyle_ = style;
    laidFonts_ = g.FontSerial();
  }
  // The object's position is the middle of the text block.
  Vec2 top = g.WorldToScreen(transform().position()) - Vec2{0, layout_.size.y * 0.5f};
  g.DrawLayout(layout_, style, top, Space::Screen);
}

}  // namespace tk
