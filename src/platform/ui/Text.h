// A UI text: rich text (<sprite=N>, <color=#RRGGBB>, <size=N>, line breaks) in canvas pixels,
// wrapped to the element's width and aligned inside it. With a localization `key` the text
// follows the current language. With a `minFontSize` a text too big for its element shrinks
// (best fit between the minimum and the authored size): first to stay on one line, then, when it
// wraps, to keep its lines inside the element's height (texts whose length differs between
// languages).
#pragma once
#include <string>

#include "platform/core/Signal.h"
#include "platform/render/TextAlignNames.h"
#include "platform/render/TextStyle.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace tk {

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
  TK_COMPONENT(Text, Graphic)
 public:
  Text() { raycastTarget = false; }
  std::string text;
  std::string key;       // localization key; when set, replaces text on enable and language switch
  float fontSize = 48;   // canvas units
  float minFontSize = 0; // above 0: best fit, shrinking down to this size (see Fit)
  TextAlign alignment = TextAlign::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  bool bold = false;
  bool wrap = true;
  float outline = 0;     // canvas units
  Color outlineColor = Color::FromRGBA8(0x2B, 0x21, 0x40);

  void SetText(std::string t) { text = std::move(t); }
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();  // re-reads the localized text
  void DrawUi(Graphics& g, const Rect& screenRect, float canvasScale) override;

  // How the text is drawn in an element of `box` pixels at a canvas scale: the style (its size
  // after the best fit) and the size of the laid-out block in pixels. Drawing uses exactly this,
  // so layout checks can ask it without drawing.
  struct Fitted {
    TextStyle style;
    Vec2 size;
  };
  Fitted Fit(Graphics& g, Vec2 box, float canvasScale) const;

 private:
  // What the last frame drew, laid out once while nothing it depends on changes.
  struct Drawn {
    std::string text;
    Vec2 box;
    float scale = 0;
    Color color, outlineColor;
    float fontSize = 0, minFontSize = 0, outline = 0;
    TextAlign alignment = TextAlign::Center;
    bool bold = false, wrap = false;
    int fonts = -1;
    Fitted fitted;
    TextLayout layout;
  };
  bool SameAsDrawn(const Graphics& g, Vec2 box, float canvasScale) const;
  Connection languageChanged_;
  Drawn drawn_;
};

}  // namespace tk

TK_ENUM(tk::VerticalAlign, "Top", "Middle", "Bottom")
