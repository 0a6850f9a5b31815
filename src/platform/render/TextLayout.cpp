#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FontSet.h"

namespace tk {
namespace {

// An unbreakable piece: spaces, a same-font part of a word, an icon, or a line break.
struct Piece {
  PlacedRun run;
  float width = 0;
  bool space = false;
  bool lineBreak = false;
  bool wordStart = false;  // a line may break before this piece
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

void SplitText(const RichSpan& span, const PlacedRun& look, TextMetrics& m, std::vector<Piece>& out) {
  const std::string& s = span.text;
  size_t i = 0;
  int currentFont = -1;
  bool currentSpace = false;
  bool afterBreakable = true;  // a word starts at the beginning of a span only after a space
  if (!out.empty()) afterBreakable = out.back().space || out.back().lineBreak || out.back().run.sprite >= 0;
  while (i < s.size()) {
    size_t start = i;
    char32_t cp = FontSet::NextCodepoint(s, i);
    if (cp == '\r') continue;
    bool space = IsSpace(cp);
    int font = space ? (currentFont < 0 ? 0 : currentFont) : m.PickFont(cp, look.bold);
    bool samePiece = !out.empty() && currentFont >= 0 && space == currentSpace &&
                     (space || font == currentFont);
    if (!samePiece) {
      Piece p;
      p.run = look;
      p.run.font = font;
      p.space = space;
      p.wordStart = !space && (afterBreakable || currentSpace);
      out.push_back(std::move(p));
      currentFont = font;
      currentSpace = space;
      afterBreakable = false;
    }
    out.back().run.text.append(s, start, i - start);
  }
}

}  // namespace

TextLayout TextLayout::Build(const RichText& text, const TextStyle& style, TextMetrics& m) {
  const float scale = style.scale > 0 ? style.scale : 1.0f;
  auto sizeOf = [&](float spanSize) {
    return std::max(1, int(std::lround((spanSize > 0 ? spanSize : style.size) * scale)));
  };

  // 1. Pieces with their looks and widths.
  std::vector<Piece> pieces;
  for (const RichSpan& span : text.Spans()) {
    PlacedRun look;
    look.bold = style.bold || span.bold;
    look.sizePx = sizeOf(span.size);
    look.color = span.color.value_or(style.color);
    if (span.kind == RichSpan::Kind::LineBreak) {
      Piece p;
      p.run = look;
      p.lineBreak = true;
      pieces.push_back(p);
    } else if (span.kind == RichSpan::Kind::Sprite) {
      Piece p;
      p.run = look;
      p.run.sprite = span.sprite;
      p.run.color = Color::White();
      p.wordStart = true;
      float h = m.Line(look.bold, look.sizePx).height;
      p.width = h * std::max(0.05f, m.SpriteAspect(span.sprite));
      pieces.push_back(p);
    } else {
      size_t first = pieces.size();
      SplitText(span, look, m, pieces);
      for (size_t k = first; k < pieces.size(); ++k)
        pieces[k].width = m.Advance(pieces[k].run.text, pieces[k].run.font, look.bold, look.sizePx);
    }
  }

  // 2. Greedy word wrap: a line breaks before a word that would pass the width; spaces at a
  //    wrapped line's end are dropped. A word wider than the width stays whole on its line.
  struct Line { std::vector<size_t> items; float width = 0; };
  std::vector<Line> lines(1);
  const float maxWidth = style.maxWidth > 0 ? style.maxWidth * scale : 0;
  std::vector<size_t> pendingSpaces;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (p.lineBreak) { lines.emplace_back(); pendingSpaces.clear(); continue; }
    if (p.space) { pendingSpaces.push_back(i); continue; }
    float wordWidth = p.width;
    if (p.wordStart)
      for (size_t k = i + 1; k < pieces.size() && !pieces[k].space && !pieces[k].lineBreak &&
                             !pieces[k].wordStart; ++k)
        wordWidth += pieces[k].width;
    float spaces = 0;
    for (size_t k : pendingSpaces) spaces += pieces[k].width;
    Line& line = lines.back();
    if (p.wordStart && maxWidth > 0 && !line.items.empty() &&
        line.width + spaces + wordWidth > maxWidth + 0.01f) {
      lines.emplace_back();
      pendingSpaces.clear();
    }
    Line& target = lines.back();
    for (size_t k : pendingSpaces) { target.items.push_back(k); target.width += pieces[k].width; }
    pendingSpaces.clear();
    target.items.push_back(i);
    target.width += p.width;
  }
  // Trailing spaces on the last line still count (a text may end with spaces on purpose).
  for (size_t k : pendingSpaces) { lines.back().items.push_back(k); lines.back().width += pieces[k].width; }

  // 3. Stack the lines and align them.
  TextLayout out;
  for (const Line& l : lines) out.size.x = std::max(out.size.x, l.width);
  out.boxWidth = maxWidth > 0 ? maxWidth : out.size.x;
  const float align = style.align == TextAlign::Center ? 0.5f : style.align == TextAlign::Right ? 1.0f : 0.0f;
  const float spacing = style.lineSpacing > 0 ? style.lineSpacing : 1.0f;
  float top = 0, lastHeight = 0;
  LineMetrics base = m.Line(style.bold, sizeOf(0));
  for (const Line& l : lines) {
    LineMetrics lm = base;
    if (!l.items.empty()) lm = {};
    for (size_t k : l.items) {
      LineMetrics im = m.Line(pieces[k].run.bold, pieces[k].run.sizePx);
      lm.ascent = std::max(lm.ascent, im.ascent);
      lm.height = std::max(lm.height, im.height);
    }
    float x = (out.boxWidth - l.width) * align;
    for (size_t k : l.items) {
      const Piece& p = pieces[k];
      LineMetrics im = m.Line(p.run.bold, p.run.sizePx);
      PlacedRun run = p.run;
      run.box = {x, top + lm.ascent - im.ascent, p.width, im.height};  // icons: as tall as the line
      x += p.width;
      // Neighbours with one look share a run (and one cached texture when drawn).
      if (!out.runs.empty() && run.sprite < 0) {
        PlacedRun& prev = out.runs.back();
        if (prev.sprite < 0 && prev.font == run.font && prev.bold == run.bold &&
            prev.sizePx == run.sizePx && prev.color == run.color && prev.box.y == run.box.y &&
            std::fabs(prev.box.x + prev.box.w - run.box.x) < 0.01f) {
          prev.text += run.text;
          prev.box.w += run.box.w;
          continue;
        }
      }
      out.runs.push_back(std::move(run));
    }
    top += lm.height * spacing;
    lastHeight = lm.height;
  }
  out.lineCount = int(lines.size());
  out.size.y = top - lastHeight * spacing + lastHeight;
  if (out.runs.empty() && text.Spans().empty()) out.size.y = 0;
  return out;
}

}  // namespace tk
