/*
 * Turns markup or plain text into a flat list of styled spans, and spans back into visible
 * characters. Parse scans once from left to right with a stack of colours, a stack of sizes and a
 * bold depth. Pending text is only a range of the input until a tag, a line break or the end
 * writes it out in the look then in force. Parse and Plain both add text through AddText, which
 * merges neighbours of equal look.
 */
#include "platform/render/RichText.h"

#include <charconv>
#include <cstdlib>

namespace tk {
namespace {

// A non-negative integer made only of digits, in a sane range.
std::optional<int> ParseIndex(std::string_view s, int maxValue) {
  // Six digits cannot overflow an int. The end check below refuses leftovers such as "12a".
  if (s.empty() || s.size() > 6) return std::nullopt;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > maxValue) return std::nullopt;
  return v;
}

// A positive size in pixels: digits with an optional fraction ("24", "30.5").
std::optional<float> ParseSize(std::string_view s) {
  if (s.empty() || s.size() > 8) return std::nullopt;
  int dots = 0;
  for (char c : s) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return std::nullopt;
  }
  // A dot needs a digit on both sides, so ".5" and "24." are refused.
  if (dots > 1 || s.front() == '.' || s.back() == '.') return std::nullopt;
  // strtof needs a terminated string, which a string_view does not promise, hence the copy.
  float v = std::strtof(std::string(s).c_str(), nullptr);
  if (!(v > 0 && v <= 1000)) return std::nullopt;
  return v;
}

}  // namespace

void RichText::AddText(std::string_view text, const RichSpan& look) {
  if (text.empty()) return;
  if (!spans_.empty()) {
    RichSpan& last = spans_.back();
    // Only the directly preceding span can merge, so a break or sprite keeps runs apart. In
    // "a<b></b>c" the empty bold run adds nothing, and "a" and "c" become one span.
    if (last.kind == RichSpan::Kind::Text && last.color == look.color && last.size == look.size &&
        last.bold == look.bold) {
      last.text += text;
      return;
    }
  }
  RichSpan s = look;
  s.kind = RichSpan::Kind::Text;
  s.text = std::string(text);
  spans_.push_back(std::move(s));
}

void RichText::AddBreak() {
  RichSpan s;
  s.kind = RichSpan::Kind::LineBreak;
  spans_.push_back(s);
}

RichText RichText::Plain(std::string_view text) {
  RichText out;
  RichSpan look;
  size_t start = 0;
  // Runs one step past the last character so that the final line is added too.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      out.AddText(text.substr(start, i - start), look);
      if (i < text.size()) out.AddBreak();
      start = i + 1;
    }
  }
  return out;
}

RichText RichText::Parse(std::string_view m) {
  RichText out;
  std::vector<Color> colors;
  std::vector<float> sizes;
  int boldDepth = 0;
  auto look = [&] {
    RichSpan s;
    if (!colors.empty()) s.color = colors.back();
    if (!sizes.empty()) s.size = sizes.back();
    s.bold = boldDepth > 0;
    return s;
  };

  size_t i = 0, textStart = 0;
  // Reads the look when called, so every tag must flush before it changes a stack or the bold
  // depth.
  auto flush = [&](size_t end) { out.AddText(m.substr(textStart, end - textStart), look()); };
  while (i < m.size()) {
    char c = m[i];
    if (c == '\n') {
      flush(i);
      out.AddBreak();
      textStart = ++i;
      continue;
    }
    if (c != '<') { ++i; continue; }
    // A tag runs to the next '>' with no '<' or line break in between.
    size_t close = m.find_first_of("<>\n", i + 1);
    // Steps over this '<' alone, so in "a < b <b>" the second one is still tried as a tag.
    if (close == std::string_view::npos || m[close] != '>') { ++i; continue; }
    std::string_view tag = m.substr(i + 1, close - i - 1);
    bool known = true;
    RichSpan current = look();
    if (tag == "br" || tag == "br/") {
      flush(i);
      out.AddBreak();
    } else if (tag == "b") {
      flush(i);
      ++boldDepth;
    } else if (tag == "/b" && boldDepth > 0) {
      flush(i);
      --boldDepth;
    } else if (tag == "/color" && !colors.empty()) {
      flush(i);
      colors.pop_back();
    } else if (tag == "/size" && !sizes.empty()) {
      flush(i);
      sizes.pop_back();
    } else if (tag.starts_with("color=")) {
      auto col = Color::FromHex(tag.substr(6));
      // The value is checked before flushing: a bad one leaves textStart alone, and the whole tag
      // stays in the pending text.
      if (col) { flush(i); colors.push_back(*col); } else known = false;
    } else if (tag.starts_with("size=")) {
      auto size = ParseSize(tag.substr(5));
      if (size) { flush(i); sizes.push_back(*size); } else known = false;
    } else if (tag.starts_with("sprite=")) {
      auto index = ParseIndex(tag.substr(7), 9999);
      if (index) {
        flush(i);
        // The icon keeps the colour, size and bold in force at its tag.
        current.kind = RichSpan::Kind::Sprite;
        current.sprite = *index;
        out.spans_.push_back(current);
      } else {
        known = false;
      }
    } else {
      known = false;
    }
    if (known) {
      i = close + 1;
      textStart = i;
    } else {
      ++i;  // shown as text: the '<' stays part of the current run
    }
  }
  flush(m.size());
  return out;
}

std::string RichText::PlainText() const {
  std::string out;
  for (const auto& s : spans_) {
    if (s.kind == RichSpan::Kind::Text) out += s.text;
    else if (s.kind == RichSpan::Kind::LineBreak) out += '\n';
  }
  return out;
}

}  // namespace tk
