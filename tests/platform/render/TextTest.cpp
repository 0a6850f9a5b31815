/*
 * Draws and measures text on a headless 480 by 160 target, then judges the result by counting
 * pixels of a given look instead of comparing exact images. The fixture opens a black frame before
 * each of its tests; those that look at pixels draw into it, end it and only then read back.
 * Measured sizes serve as the bounds in which ink is expected. Font choice, missing font files and
 * the bound on cached text textures are checked without reading pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/FontSet.h"
#include "platform/render/Graphics.h"
#include "RenderTestSupport.h"

using namespace tk;
using tk::test::Near;

namespace {

// Frames are cleared to this colour and Inked compares with zero tolerance, so even a faint
// antialiased pixel counts as ink.
const Color kBack = Color::Black();

// Corners, not a size: {440, 10, 472, 40} spans 32 by 30 pixels.
struct Box { int x0, y0, x1, y1; };

// Pixels differing from the background inside [x0, x1) × [y0, y1).
int Inked(Graphics& g, Box b) {
  int n = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x)
      if (!Near(g.ReadPixel(x, y), kBack, 0)) ++n;
  return n;
}

// The predicate is a plain function pointer, so only lambdas without captures can be passed.
int Matching(Graphics& g, Box b, bool (*pred)(Color)) {
  int n = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x)
      if (pred(g.ReadPixel(x, y))) ++n;
  return n;
}

class TextFrame : public ::testing::Test {
 protected:
  // A failed assertion here makes gtest skip the test body, so tests may use gfx and its fonts
  // unchecked. The frame is left open for the test to end.
  void SetUp() override {
    gfx = test::MakeHeadless(480, 160);
    ASSERT_TRUE(gfx);
    ASSERT_NE(gfx->Fonts(), nullptr) << "the system fonts did not load";
    gfx->BeginFrame(kBack);
  }
  std::unique_ptr<Graphics> gfx;
};

}  // namespace

TEST_F(TextFrame, EveryGlyphOfTheThreeScriptsHasAFont) {
  FontSet& fonts = *gfx->Fonts();
  const std::string texts[] = {"Tiếng Việt: Chúc mừng, bạn đã thắng! Ưu đãi", "한국어: 축하합니다 레벨 클리어"};
  for (bool bold : {false, true}) {
    for (const std::string& text : texts) {
      // NextCodepoint moves i past the character it decodes, hence no increment here; the start is
      // kept in at for the failure message.
      for (size_t i = 0; i < text.size();) {
        size_t at = i;
        char32_t cp = FontSet::NextCodepoint(text, i);
        EXPECT_TRUE(fonts.Provides(cp, bold)) << "U+" << std::hex << uint32_t(cp) << " at " << at
                                              << (bold ? " (bold)" : "");
      }
    }
  }
  // Korean falls back past the primary face; Vietnamese letters stay in it.
  EXPECT_GT(fonts.PickFont(U'한', false), 0);
  EXPECT_EQ(fonts.PickFont(U'ế', false), 0);
  EXPECT_EQ(fonts.PickFont(U'ữ', true), 0);
}

TEST_F(TextFrame, MixedScriptLineInksItsBoxOnly) {
  TextStyle style;
  style.size = 28;
  const std::string parts[] = {"English ", "Tiếng Việt ", "한국어"};
  const std::string line = parts[0] + parts[1] + parts[2];
  Vec2 size = gfx->MeasureText(line, style);
  ASSERT_GT(size.x, 100);
  ASSERT_GT(size.y, 20);
  gfx->DrawText(line, style, {10, 20});
  gfx->EndFrame();

  // Each script's stretch of the line has ink; nothing lands far outside the measured box.
  float x = 10;
  for (const std::string& part : parts) {
    // Each part is measured with its trailing space, so x lands about where the next script
    // begins.
    float w = gfx->MeasureText(part, style).x;
    int ink = Inked(*gfx, {int(x), 20, int(x + w), int(20 + size.y)});
    EXPECT_GT(ink, 40) << part;
    x += w;
  }
  // The 3 pixels of slack allow for the truncation to int and for soft glyph edges.
  EXPECT_EQ(Inked(*gfx, {0, int(20 + size.y) + 3, 480, 160}), 0);
  EXPECT_EQ(Inked(*gfx, {int(10 + size.x) + 3, 0, 480, 160}), 0);
}

TEST_F(TextFrame, TagsColourSizeIconsAndOutline) {
  TextStyle style;
  style.size = 30;
  gfx->DrawText("<color=#FF0000>RED</color> <sprite=0> <size=60>B</size>", style, {10, 10});
  gfx->EndFrame();
  auto red = [](Color c) { return c.R8() > 200 && c.G8() < 40 && c.B8() < 40; };
  // The upper limit on green keeps white letters out of the count, the lower one keeps red out.
  auto gold = [](Color c) { return c.R8() > 220 && c.G8() > 170 && c.G8() < 235 && c.B8() < 120; };
  EXPECT_GT(Matching(*gfx, {0, 0, 480, 160}, red), 50);
  EXPECT_GT(Matching(*gfx, {0, 0, 480, 160}, gold), 50) << "the coin icon is drawn inline";

  // A bigger size makes the text taller; a sprite counts in the width.
  Vec2 small = gfx->MeasureText("B", style), big = gfx->MeasureText("<size=60>B</size>", style);
  EXPECT_GT(big.y, small.y * 1.7f);
  EXPECT_GT(gfx->MeasureText("a<sprite=0>b", style).x, gfx->MeasureText("ab", style).x + 20);

  // An outline draws its colour around white letters.
  gfx->BeginFrame(kBack);
  style.outline = 3;
  style.outlineColor = Color::FromRGBA8(0, 0, 255);
  gfx->DrawText("O", style, {50, 50});
  gfx->EndFrame();
  auto blue = [](Color c) { return c.B8() > 200 && c.R8() < 60; };
  auto white = [](Color c) { return c.R8() > 230 && c.G8() > 230 && c.B8() > 230; };
  // The box starts 10 pixels above and left of the text position, leaving room for the 3 pixel
  // outline.
  EXPECT_GT(Matching(*gfx, {40, 40, 120, 120}, blue), 30);
  EXPECT_GT(Matching(*gfx, {40, 40, 120, 120}, white), 30);
}

TEST_F(TextFrame, WrapsAndAlignsOnScreen) {
  TextStyle style;
  style.size = 24;
  const std::string text = "Collect coins and win the level";
  Vec2 oneLine = gfx->MeasureText(text, style);
  // Half the one-line width forces at least two lines, hence a height close to double or more.
  style.maxWidth = oneLine.x / 2;
  Vec2 wrapped = gfx->MeasureText(text, style);
  EXPECT_LE(wrapped.x, style.maxWidth + 1);
  EXPECT_GT(wrapped.y, oneLine.y * 1.9f);

  // Right-aligned at x = 470: ink ends near the anchor, none on the left half.
  style.maxWidth = 0;
  style.align = TextAlign::Right;
  gfx->DrawText("Right", style, {470, 10});
  gfx->EndFrame();
  EXPECT_EQ(Inked(*gfx, {0, 0, 240, 160}), 0);
  EXPECT_GT(Inked(*gfx, {440, 10, 472, 40}), 20);
}

TEST_F(TextFrame, TextTextureCacheStaysBounded) {
  TextStyle style;
  style.size = 12;
  // 400 different strings exceed the bound of 256, so they cannot all stay cached.
  for (int i = 0; i < 400; ++i) gfx->DrawText("n" + std::to_string(i), style, {0, 0});
  EXPECT_LE(gfx->Text().CachedTextures(), 256u);
  // Drawing the same text again reuses its texture.
  size_t before = gfx->Text().CachedTextures();
  gfx->DrawText("n399", style, {0, 0});
  EXPECT_EQ(gfx->Text().CachedTextures(), before);
}

TEST(FontSetCreate, MissingPrimaryIsAnErrorAndFallbacksAreSkipped) {
  FontSetConfig bad;
  // Assigning replaces the default list, leaving no face that can load.
  bad.regular = {"/nonexistent/font.ttf"};
  auto r = FontSet::Create(bad);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().ToString().find("/nonexistent/font.ttf"), std::string::npos);

  FontSetConfig partial;
  // Appending keeps the default faces, so the missing file is only an extra one and is not counted
  // below.
  partial.regular.push_back("/nonexistent/extra.ttf");
  partial.bold.clear();
  auto ok = FontSet::Create(partial);
  ASSERT_TRUE(ok.ok()) << ok.error().ToString();
  EXPECT_EQ((*ok)->FontCount(false), 2);
  EXPECT_EQ((*ok)->FontCount(true), 2);  // bold borrows the regular faces
  EXPECT_NE((*ok)->Get(0, true, 20), nullptr);
}

TEST_F(TextFrame, BadBytesAndOddStylesDrawWithoutTrouble) {
  TextStyle style;
  style.size = -5;        // clamped to a pixel
  style.maxWidth = 1;     // narrower than any word
  style.lineSpacing = 0;  // treated as 1
  style.scale = 0;        // treated as 1
  // Covers invalid bytes, a three-byte character cut after two, a huge icon index, bare line
  // breaks and a size far above the target's height.
  for (const char* text : {"\xff\xfe<b>\xc3", "a\xe1\xba", "<sprite=2> <sprite=9999>", "\n\n", "<size=999>W"}) {
    gfx->DrawText(text, style, {10, 10});
    Vec2 size = gfx->MeasureText(text, style);
    EXPECT_GE(size.x, 0) << text;
    EXPECT_GE(size.y, 0) << text;
  }
  gfx->EndFrame();
}
