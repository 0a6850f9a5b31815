#include <gtest/gtest.h>

#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

using namespace tk;
using Kind = RichSpan::Kind;

namespace {

// Compact picture of the spans: text in quotes with its look, [sN] icons, | breaks.
std::string Describe(const RichText& t) {
  std::string out;
  for (const auto& s : t.Spans()) {
    if (!out.empty()) out += ' ';
    if (s.kind == Kind::LineBreak) { out += '|'; continue; }
    if (s.kind == Kind::Sprite) out += "[s" + std::to_string(s.sprite) + "]";
    else out += '"' + s.text + '"';
    if (s.color) out += "#" + std::to_string(s.color->R8()) + "," + std::to_string(s.color->G8()) + "," +
                        std::to_string(s.color->B8()) + "," + std::to_string(s.color->A8());
    if (s.size > 0) out += "@" + std::to_string(int(s.size));
    if (s.bold) out += "!b";
  }
  return out;
}

}  // namespace

TEST(RichText, ParsesTagsIntoSpans) {
  struct Case { const char* markup; const char* expected; };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"", ""},
      {"Get <sprite=0> 50", "\"Get \" [s0] \" 50\""},
      {"<sprite=4>", "[s4]"},
      {"a<color=#FF0000>red</color>b", "\"a\" \"red\"#255,0,0,255 \"b\""},
      {"<color=#00FF0080>half</color>", "\"half\"#0,255,0,128"},
      // nesting: inner colour wins, outer comes back
      {"<color=#FF0000>r<color=#0000FF>b</color>r</color>", "\"r\"#255,0,0,255 \"b\"#0,0,255,255 \"r\"#255,0,0,255"},
      {"<size=48><b>big</b> n</size>", "\"big\"@48!b \" n\"@48"},
      {"<b>x<sprite=3></b>", "\"x\"!b [s3]!b"},
      {"one\ntwo<br>three", "\"one\" | \"two\" | \"three\""},
      // unclosed tags run to the end
      {"<color=#FFFFFF>to the end", "\"to the end\"#255,255,255,255"},
      // unknown, malformed and stray tags stay text
      {"<i>x</i>", "\"<i>x</i>\""},
      {"<color=red>x</color>", "\"<color=red>x</color>\""},
      {"<size=abc>x", "\"<size=abc>x\""},
      {"<size=0>x", "\"<size=0>x\""},
      {"<sprite=-1><sprite=x><sprite=>", "\"<sprite=-1><sprite=x><sprite=>\""},
      {"</b>a</color>", "\"</b>a</color>\""},
      {"a < b > c", "\"a < b > c\""},
      {"<<b>x", "\"<\" \"x\"!b"},
      {"trailing <", "\"trailing <\""},
      {"<b", "\"<b\""},
      {"<color=#FF0000\n>x", "\"<color=#FF0000\" | \">x\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.markup)), c.expected) << c.markup;
}

TEST(RichText, PlainKeepsTagsAsTextAndBreaksLines) {
  RichText t = RichText::Plain("<b>a\nb");
  EXPECT_EQ(Describe(t), "\"<b>a\" | \"b\"");
  EXPECT_EQ(RichText::Parse("x<sprite=0>y<br>z").PlainText(), "xy\nz");
}

TEST(RichText, SurvivesArbitraryBytes) {
  // Every prefix of a tricky text, and bytes that are not UTF-8, parse without trouble.
  std::string nasty = "<color=#12345678><size=12.5><b>\xff\xfe<sprite=999999><br/></size></b>\xc3";
  for (size_t n = 0; n <= nasty.size(); ++n) {
    RichText t = RichText::Parse(nasty.substr(0, n));
    for (const auto& s : t.Spans()) {
      if (s.kind == Kind::Text) { EXPECT_FALSE(s.text.empty()); }
    }
  }
}

namespace {

// Every character is 10 px wide at size 10 (scaled with size); lines are 12 px apart.
// Characters at or above U+AC00 come from font 1, as a fallback face would.
class FixedMetrics : public TextMetrics {
 public:
  int PickFont(char32_t c, bool) override { return c >= 0xAC00 ? 1 : 0; }
  float Advance(std::string_view s, int, bool, int size) override {
    float chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    return chars * float(size);
  }
  LineMetrics Line(bool, int size) override { return {size * 0.8f, size * 1.2f}; }
  float SpriteAspect(int) override { return 2; }
};

struct LaidLine { float y; std::string text; float x; };

std::vector<LaidLine> Lines(const TextLayout& l) {
  std::vector<LaidLine> out;
  for (const auto& r : l.runs) {
    if (out.empty() || r.box.y != out.back().y) out.push_back({r.box.y, "", r.box.x});
    out.back().text += r.sprite >= 0 ? "[]" : r.text;
  }
  return out;
}

}  // namespace

TEST(TextLayout, WrapsWordsAndAligns) {
  FixedMetrics m;
  TextStyle style;
  style.size = 10;
  style.maxWidth = 100;

  // "alpha beta" = 100 px fits; "gamma" wraps; the space before the wrap is dropped.
  TextLayout l = TextLayout::Build(RichText::Parse("alpha beta gamma"), style, m);
  auto lines = Lines(l);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "alpha beta");
  EXPECT_EQ(lines[1].text, "gamma");
  EXPECT_FLOAT_EQ(lines[1].y, 12);
  EXPECT_FLOAT_EQ(l.size.x, 100);
  EXPECT_FLOAT_EQ(l.size.y, 24);

  style.align = TextAlign::Right;
  lines = Lines(TextLayout::Build(RichText::Parse("ab<br>abcd"), style, m));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].x, 80);
  EXPECT_FLOAT_EQ(lines[1].x, 60);

  style.align = TextAlign::Center;
  style.maxWidth = 0;  // no wrapping: lines centre in the widest one
  l = TextLayout::Build(RichText::Parse("ab\nabcd"), style, m);
  EXPECT_FLOAT_EQ(l.boxWidth, 40);
  EXPECT_FLOAT_EQ(Lines(l)[0].x, 10);
}

TEST(TextLayout, KeepsWordsWholeAcrossTagsFontsAndSizes) {
  FixedMetrics m;
  TextStyle style;
  style.size = 10;
  style.maxWidth = 50;
  // "ab<color>cd</color>" is one word; Korean takes font 1 but stays in the word.
  TextLayout l = TextLayout::Build(RichText::Parse("xx ab<color=#FF0000>cd</color>한"), style, m);
  auto lines = Lines(l);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "abcd한");
  bool sawFallback = false;
  for (const auto& r : l.runs) sawFallback |= (r.text == "한" && r.font == 1);
  EXPECT_TRUE(sawFallback);

  // A larger span makes its line taller; an icon is as tall as its line and keeps its aspect.
  style.maxWidth = 0;
  l = TextLayout::Build(RichText::Parse("a<size=20>B</size>\n<sprite=0>"), style, m);
  ASSERT_EQ(l.lineCount, 2);
  const PlacedRun& icon = l.runs.back();
  EXPECT_EQ(icon.sprite, 0);
  EXPECT_FLOAT_EQ(icon.box.y, 24);  // the first line is 20 * 1.2 tall
  EXPECT_FLOAT_EQ(icon.box.h, 12);
  EXPECT_FLOAT_EQ(icon.box.w, 24);
  // Baselines line up: the small "a" sits lower than the line's top by the ascent gap.
  EXPECT_FLOAT_EQ(l.runs[0].box.y, 16 - 8);

  // Style scale multiplies sizes, including tags.
  style.scale = 2;
  l = TextLayout::Build(RichText::Parse("<size=20>a</size>"), style, m);
  EXPECT_EQ(l.runs[0].sizePx, 40);
  EXPECT_FLOAT_EQ(l.size.x, 40);
}

TEST(TextLayout, EmptyTextHasNoSize) {
  FixedMetrics m;
  TextLayout l = TextLayout::Build(RichText::Parse(""), TextStyle{}, m);
  EXPECT_TRUE(l.runs.empty());
  EXPECT_EQ(l.size, Vec2(0, 0));
}
