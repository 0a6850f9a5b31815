/*
 * Draws a text from a cached layout. OnEnable loads the string for `key` and subscribes to
 * language changes, which overwrite `text`, the string drawing reads. DrawUi compares its inputs
 * with those kept in `drawn_`; on a difference Fit picks the style, the layout is built with that
 * same style, and the inputs are stored beside them. The position inside the rectangle is worked
 * out outside the cache.
 */
#include "platform/ui/Text.h"

#include "platform/render/Graphics.h"
#include "platform/text/Localization.h"

namespace tk {

TK_REGISTER_COMPONENT(Text) {
  t.Field("text", &Text::text).Field("key", &Text::key).Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment).Field("verticalAlignment", &Text::verticalAlignment);
  t.Field("bold", &Text::bold).Field("wrap", &Text::wrap).Field("outline", &Text::outline);
  t.Field("outlineColor", &Text::outlineColor).Field("minFontSize", &Text::minFontSize);
  t.Op("SetText", &Text::SetText);
}

// With an empty key nothing is subscribed, so a key set later follows language switches only after
// another enable. The Connected check prevents a second subscription.
void Text::OnEnable() {
  if (key.empty()) return;
  Refresh();
  if (Localization* l = Localization::Instance(); l && !languageChanged_.Connected())
    languageChanged_ = l->Connect([this] { Refresh(); });
}

void Text::OnDisable() {
  languageChanged_.Disconnect();
}

void Text::Refresh() {
  if (Localization* l = Localization::Instance(); l && !key.empty()) text = l->Get(key);
}

Text::Fitted Text::Fit(Graphics& g, Vec2 box, float canvasScale) const {
  TextStyle style;
  style.size = fontSize;
  style.scale = canvasScale;
  style.color = color;
  style.align = alignment;
  style.bold = bold;
  style.outline = outline;
  style.outlineColor = outlineColor;
  // The box is in pixels and the style in canvas units: a 300 pixel box at scale 2 wraps at 150.
  // Measured sizes are compared with the box in pixels.
  style.maxWidth = wrap ? box.x / canvasScale : 0;
  if (minFontSize > 0 && minFontSize < fontSize) {
    // The largest size, in steps of 2 units, at which the text fits one line of the element.
    TextStyle line = style;
    line.maxWidth = 0;
    for (float size = fontSize; size >= minFontSize; size -= 2) {
      line.size = size;
      const Vec2 measured = g.MeasureText(text, line);
      if (measured.x <= box.x) return {line, measured};
    }
    // Wrapped: the largest size whose lines fit the element's height, else the minimum.
    if (wrap) {
      for (float size = fontSize; size >= minFontSize; size -= 2) {
        style.size = size;
        const Vec2 measured = g.MeasureText(text, style);
        if (measured.y <= box.y && measured.x <= box.x) return {style, measured};
      }
      // Steps of 2 can miss the minimum: from 48 down to 41 they try 48, 46, 44 and 42, so 41 is
      // set here, whether it fits or not.
      style.size = minFontSize;
    }
  }
  return {style, g.MeasureText(text, style)};
}

// A new field that affects the style or layout must be compared here and stored in DrawUi.
// `verticalAlignment` is absent because it only moves the finished block. UiSystem multiplies the
// group's alpha into `color`, so a fading group causes a new layout whenever its alpha changes.
bool Text::SameAsDrawn(const Graphics& g, Vec2 box, float canvasScale) const {
  const Drawn& d = drawn_;
  return d.fonts == g.FontSerial() && d.box == box && d.scale == canvasScale && d.text == text && d.color == color &&
         d.outlineColor == outlineColor && d.fontSize == fontSize && d.minFontSize == minFontSize &&
         d.outline == outline && d.alignment == alignment && d.bold == bold && d.wrap == wrap;
}

void Text::DrawUi(Graphics& g, const Rect& r, float canvasScale) {
  if (text.empty() || color.a <= 0) return;
  // 1. Fitted and laid out again only when something it depends on changed.
  const Vec2 box{r.w, r.h};
  if (!SameAsDrawn(g, box, canvasScale)) {
    drawn_.fitted = Fit(g, box, canvasScale);
    drawn_.layout = g.LayoutText(text, drawn_.fitted.style);
    drawn_.text = text;
    drawn_.box = box;
    drawn_.scale = canvasScale;
    drawn_.color = color;
    drawn_.outlineColor = outlineColor;
    drawn_.fontSize = fontSize;
    drawn_.minFontSize = minFontSize;
    drawn_.outline = outline;
    drawn_.alignment = alignment;
    drawn_.bold = bold;
    drawn_.wrap = wrap;
    drawn_.fonts = g.FontSerial();
  }
  const TextStyle& style = drawn_.fitted.style;
  const Vec2 size = drawn_.fitted.size;
  float top = r.y;
  if (verticalAlignment == VerticalAlign::Middle) top = r.y + (r.h - size.y) * 0.5f;
  if (verticalAlignment == VerticalAlign::Bottom) top = r.y + r.h - size.y;
  // The layout is placed by its alignment point: for x 100 and width 200 that is 100 (left), 200
  // (centre) or 300 (right).
  float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.w : r.x + r.w * 0.5f;
  g.DrawLayout(drawn_.layout, style, {x, top}, Space::Screen);
}

}  // namespace tk
