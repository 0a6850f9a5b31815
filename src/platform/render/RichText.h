// Rich text: the small markup the game writes into its texts, parsed into styled spans.
//   <sprite=N>                 an inline icon (N indexes a table the caller gives the renderer)
//   <color=#RRGGBB[AA]> … </color>, <size=N> … </size> (N pixels at the style's scale),
//   <b> … </b>, and line breaks ("\n" or "<br>").
// Tags nest; an unclosed tag runs to the end of the text; an unknown or malformed tag (and a
// closing tag with nothing open) is kept as plain text. Parsing is pure and never fails.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace tk {

struct RichSpan {
  enum class Kind { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  std::string text;            // UTF-8 (Text spans only)
  int sprite = -1;             // icon index (Sprite spans only)
  std::optional<Color> color;  // from <color>; empty means the style's colour
  float size = 0;              // from <size>; 0 means the style's size
  bool bold = false;

  bool operator==(const RichSpan&) const = default;
};

class RichText {
 public:
  RichText() = default;
  // Parses markup; adjacent text with the same look is merged into one span.
  static RichText Parse(std::string_view markup);
  // Text shown as it is (no tags), still honouring "\n" line breaks.
  static RichText Plain(std::string_view text);

  const std::vector<RichSpan>& Spans() const { return spans_; }
  // The visible characters with tags removed (sprites left out, line breaks as "\n").
  std::string PlainText() const;

 private:
  void AddText(std::string_view text, const RichSpan& look);
  void AddBreak();

  std::vector<RichSpan> spans_;
};

}  // namespace tk
