// A UI text: rich text (<sprite=N>, <color=#RRGGBB>, <size=N>, line breaks) in canvas pixels,
// wrapped to the element's width and aligned inside it. With a localization `key` the text
// follows the current language. With a `minFontSize` a label too wide for its element shrinks
// before it wraps (labels whose length differs between languages).
#pragma once
#include <string>

#include "platform/render/TextAlignNames.h"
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
  float minFontSize = 0; // above 0: a line wider than the element shrinks down to this size to stay on one line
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

 private:
  uint64_t languageToken_ = 0;
};

}  // namespace tk

TK_ENUM(tk::VerticalAlign, "Top", "Middle", "Bottom")
