#include "platform/ui/Text.h"

#include "platform/render/Graphics.h"
#include "platform/text/Localization.h"

namespace tk {

TK_REGISTER_COMPONENT(Text) {
  t.Field("text", &Text::text).Field("key", &Text::key).Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment).Field("verticalAlignment", &Text::verticalAlignment);
  t.Field("bold", &Text::bold).Field("wrap", &Text::wrap).Field("outline", &Text::outline);
  t.Field("outlineColor", &Text::outlineColor);
  t.Op("SetText", &Text::SetText);
}

void Text::OnEnable() {
  if (key.empty()) return;
  Refresh();
  if (Localization* l = Localization::Instance(); l && !languageToken_)
    languageToken_ = l->Subscribe([this] { Refresh(); });
}

void Text::OnDisable() {
  if (Localization* l = Localization::Instance(); l && languageToken_) l->Unsubscribe(languageToken_);
  languageToken_ = 0;
}

void Text::Refresh() {
  if (Localization* l = Localization::Instance(); l && !key.empty()) text = l->Get(key);
}

void Text::DrawUi(Graphics& g, const Rect& r, float canvasScale) {
  if (text.empty() || color.a <= 0) return;
  TextStyle style;
  style.size = fontSize;
  style.scale = canvasScale;
  style.color = color;
  style.align = alignment;
  style.bold = bold;
  style.outline = outline;
  style.outlineColor = outlineColor;
  style.maxWidth = wrap ? r.w / canvasScale : 0;
  const Vec2 size = g.MeasureText(text, style);
  float top = r.y;
  if (verticalAlignment == VerticalAlign::Middle) top = r.y + (r.h - size.y) * 0.5f;
  if (verticalAlignment == VerticalAlign::Bottom) top = r.y + r.h - size.y;
  float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.w : r.x + r.w * 0.5f;
  g.DrawText(text, style, {x, top}, Space::Screen);
}

}  // namespace tk
