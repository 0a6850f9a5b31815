// A label with a minimum font size shrinks to stay on one line of its element, never below the
// minimum (past it the text wraps as before); without one the label keeps its size and wraps.
// Probed on the drawn ink: its height shows whether the text took one line or two.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

struct InkRows {
  int top = -1, bottom = -1, left = -1, right = -1;
  int Height() const { return top < 0 ? 0 : bottom - top + 1; }
  int Width() const { return left < 0 ? 0 : right - left + 1; }
};

// Draws `text` in a 300 × 160 element (canvas scale 1) and returns where its ink lies.
InkRows Draw(const std::string& text, float fontSize, float minFontSize) {
  tk::Scene scene;
  scene.MakeCurrent();
  tk::GameObject* canvas = scene.CreateObject("Canvas");
  auto* c = canvas->AddComponent<tk::Canvas>();
  c->referenceWidth = 400;
  c->referenceHeight = 400;
  auto* crt = canvas->AddComponent<tk::RectTransform>();
  crt->anchorMin = {0, 0};
  crt->anchorMax = {1, 1};
  crt->sizeDelta = {0, 0};
  tk::GameObject* label = scene.CreateObject("Label", canvas);
  label->AddComponent<tk::RectTransform>()->sizeDelta = {300, 160};
  auto* t = label->AddComponent<tk::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->minFontSize = minFontSize;
  t->color = tk::Color::White();
  auto g = tk::test::MakeHeadless(400, 400);
  InkRows ink;
  if (!g) return ink;
  g->BeginFrame(tk::Color::FromRGBA8(0, 0, 0));
  tk::UiSystem ui;
  ui.Draw(scene, *g);
  std::vector<uint32_t> px;
  EXPECT_TRUE(g->ReadPixels({0, 0, 400, 400}, px));
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      if ((px[size_t(y) * 400 + x] & 0xFF) > 96) {
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
        ink.left = ink.left < 0 ? x : std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  return ink;
}

TEST(TextFit, ShrinksToOneLineDownToTheMinimumThenWraps) {
  const InkRows oneLine = Draw("Skip", 48, 0);
  ASSERT_GT(oneLine.Height(), 10);
  struct Case {
    const char* what;
    std::string text;
    float minFontSize;
    bool oneLine;     // fits one line (the ink no taller than one line at the full size)
    bool shrunk;      // its ink shows a smaller font than the full size
  };
  const Case cases[] = {
      {"fits as it is", "Skip", 36, true, false},
      {"too wide, no minimum: wraps", "Skip Skip Skip Skip", 0, false, false},
      {"too wide, shrinks onto one line", "Skip Skip Skip", 30, true, true},
      {"too wide even at the minimum: wraps", "Skip Skip Skip Skip Skip Skip", 40, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InkRows ink = Draw(c.text, 48, c.minFontSize);
    EXPECT_EQ(ink.Height() <= oneLine.Height() + 2, c.oneLine) << ink.Height() << " vs " << oneLine.Height();
    if (c.oneLine) {
      EXPECT_LE(ink.Width(), 300);
    }
    EXPECT_EQ(ink.Height() < oneLine.Height() - 2, c.shrunk) << ink.Height() << " vs " << oneLine.Height();
  }
}

}  // namespace
