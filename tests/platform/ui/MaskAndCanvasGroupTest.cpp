// Clipping and fading of UI branches, probed on pixels of a headless target: Graphics clip
// rectangles, masks (drawing and hit tests) and canvas groups (alpha and raycasts).
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/RenderTestSupport.h"

using tk::test::Near;

namespace {

const tk::Color kBlack = tk::Color::FromRGBA8(0, 0, 0), kRed = tk::Color::FromRGBA8(255, 0, 0);
const tk::Color kGreen = tk::Color::FromRGBA8(0, 255, 0), kBlue = tk::Color::FromRGBA8(0, 0, 255);

// The second rectangle spans 40.5 to 90.5 and the first 10 to 60, so they share 40.5 to 60,
// widened to whole pixels as 40 to 60. The probes at (20, 20) and (70, 45) each lie in just one of
// the two rectangles and must stay black while both are pushed.
TEST(GraphicsClip, NestedClipsIntersectAndPopRestores) {
  auto g = tk::test::MakeHeadless(100, 100);
  ASSERT_TRUE(g);
  g->BeginFrame(kBlack);
  g->PushClip({10, 10, 50, 50});
  g->PushClip({40.5f, 40.5f, 50, 50});
  ASSERT_TRUE(g->CurrentClip());
  EXPECT_EQ(g->CurrentClip()->x, 40);  // whole pixels covering the rectangle
  EXPECT_EQ(g->CurrentClip()->w, 20);
  g->FillRect({0, 0, 100, 100}, kRed);
  EXPECT_TRUE(Near(g->ReadPixel(45, 45), kRed));
  EXPECT_TRUE(Near(g->ReadPixel(20, 20), kBlack));
  EXPECT_TRUE(Near(g->ReadPixel(70, 45), kBlack));
  g->PopClip();
  // With only the outer rectangle left, (20, 20) can be painted again while (5, 5) remains outside
  // it.
  g->FillRect({0, 0, 100, 100}, kGreen);
  EXPECT_TRUE(Near(g->ReadPixel(20, 20), kGreen));
  EXPECT_TRUE(Near(g->ReadPixel(5, 5), kBlack));
  g->PopClip();
  EXPECT_FALSE(g->CurrentClip());
  g->FillCircle({5, 5}, 3, kBlue, tk::Space::Screen);
  EXPECT_TRUE(Near(g->ReadPixel(5, 5), kBlue));
  // The extra pop is expected to log, so the sink is replaced by a silent one for that call.
  // SetSink hands back the previous sink, which must be restored because the log is shared with
  // the tests that run later.
  auto saved = tk::Log::SetSink([](tk::LogLevel, std::string_view, std::string_view) {});
  g->PopClip();  // unbalanced: logged, no effect
  tk::Log::SetSink(saved);
}

// An empty intersection has to stay a clip that lets nothing through and must not be taken for
// having no clip. The probes lie in the first rectangle, in the second and in neither; text is
// drawn as well as a filled rectangle, so both kinds of drawing are covered.
TEST(GraphicsClip, DisjointClipsDrawNothing) {
  auto g = tk::test::MakeHeadless(100, 100);
  ASSERT_TRUE(g);
  g->BeginFrame(kBlack);
  g->PushClip({0, 0, 30, 30});
  g->PushClip({50, 50, 30, 30});
  g->FillRect({0, 0, 100, 100}, kRed);
  g->DrawText("Hello", tk::TextStyle{}, {60, 60});
  for (auto [x, y] : {std::pair{10, 10}, std::pair{60, 60}, std::pair{90, 90}}) EXPECT_TRUE(Near(g->ReadPixel(x, y), kBlack));
  g->PopClip();
  g->PopClip();
}

// A canvas drawn into 108 × 192 pixels: one pixel per 10 canvas units, y flipped.
class UiBranch : public ::testing::Test {
 protected:
  // Anchors at opposite corners with a zero sizeDelta make the canvas element fill the whole
  // canvas, so its centre falls on pixel (54, 96), from which the positions in these tests are
  // counted.
  void SetUp() override {
    scene.MakeCurrent();
    gfx = tk::test::MakeHeadless(108, 192);
    ASSERT_TRUE(gfx);
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<tk::Canvas>();
    auto* rt = canvas->AddComponent<tk::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    ui.Fit(scene, 108, 192);
  }
  // An element centred at `at` (canvas units from the parent's centre).
  tk::GameObject* Element(tk::GameObject* parent, const char* name, tk::Vec2 at, tk::Vec2 size, tk::Color c) {
    // The position counts from the parent's centre because the anchors and pivot are left at their
    // defaults. The image gives the element both its colour and something for the hit test to
    // find.
    tk::GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<tk::RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    o->AddComponent<tk::Image>()->color = c;
    return o;
  }
  // Every call clears to black and draws the UI afresh, so a change made between two calls shows
  // in the second, and a black result means that nothing was drawn there.
  tk::Color Draw(int x, int y) {
    gfx->BeginFrame(kBlack);
    ui.Draw(scene, *gfx);
    return gfx->ReadPixel(x, y);
  }
  tk::Scene scene;
  std::unique_ptr<tk::Graphics> gfx;
  tk::UiSystem ui;
  tk::GameObject* canvas = nullptr;
};

TEST_F(UiBranch, MaskedChildDrawsAndCatchesThePointerOnlyInsideItsParent) {
  // The viewport spans pixels 34..74 × 76..116; its child would cover 4..104 × 46..146.
  tk::GameObject* viewport = Element(canvas, "Viewport", {0, 0}, {400, 400}, kRed);
  // With its graphic off, the viewport still clips its children but its own red must not appear in
  // any probe.
  viewport->AddComponent<tk::Mask>()->showMaskGraphic = false;
  tk::GameObject* child = Element(viewport, "Child", {0, 0}, {1000, 1000}, kGreen);
  // 660 units down are 66 pixels, which puts the centre at row 96 + 66 = 162. Being drawn after
  // the viewport, it shows whether the mask's clip was removed once that branch was done.
  Element(canvas, "After", {0, -660}, {200, 200}, kBlue);  // below, at pixel row 162

  gfx->BeginFrame(kBlack);
  ui.Draw(scene, *gfx);
  struct Probe { int x, y; tk::Color expected; const char* where; };
  const Probe probes[] = {
      {54, 96, kGreen, "centre"},          {35, 77, kGreen, "just inside the corner"},
      {30, 96, kBlack, "left of the mask"}, {54, 120, kBlack, "below the mask"},
      {100, 50, kBlack, "child's corner"},  {54, 162, kBlue, "a later sibling is not clipped"},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(gfx->ReadPixel(p.x, p.y), p.expected)) << p.where;

  EXPECT_EQ(ui.HitTest(scene, {54, 96}), child);
  // The child's own rectangle covers this point, so only the mask can keep the hit test from
  // returning it.
  EXPECT_EQ(ui.HitTest(scene, {30, 96}), nullptr) << "the hidden part of the child caught the pointer";
}

TEST_F(UiBranch, MaskInsideAMaskClipsToTheirIntersection) {
  // The outer mask covers columns 34 to 74. The inner one is shifted by 200 units, or 20 pixels,
  // and covers 54 to 94, so the content may show only from 54 to 74: column 70 is inside, column
  // 80 is in the inner mask alone, and column 40 is in the outer mask alone.
  tk::GameObject* outer = Element(canvas, "Outer", {0, 0}, {400, 400}, kRed);
  outer->AddComponent<tk::Mask>();
  // Half inside the outer mask: its right half (pixels 74..94) is outside.
  tk::GameObject* inner = Element(outer, "Inner", {200, 0}, {400, 400}, kBlue);
  inner->AddComponent<tk::Mask>()->showMaskGraphic = false;
  Element(inner, "Content", {0, 0}, {1000, 1000}, kGreen);
  EXPECT_TRUE(Near(Draw(70, 96), kGreen));
  EXPECT_TRUE(Near(Draw(80, 96), kBlack));
  EXPECT_TRUE(Near(Draw(40, 96), kRed)) << "the outer mask's own image";
}

TEST_F(UiBranch, CanvasGroupsMultiplyTheAlphaOfTheirBranch) {
  tk::GameObject* outer = scene.CreateObject("Outer", canvas);
  outer->AddComponent<tk::RectTransform>();
  outer->AddComponent<tk::CanvasGroup>()->alpha = 0.5f;
  tk::GameObject* inner = scene.CreateObject("Inner", outer);
  inner->AddComponent<tk::RectTransform>();
  auto* innerGroup = inner->AddComponent<tk::CanvasGroup>();
  innerGroup->alpha = 0.5f;
  tk::GameObject* image = Element(inner, "Image", {0, 0}, {400, 400}, tk::Color::White());

  // White at 0.5 * 0.5 = 0.25 alpha over black gives 255 * 0.25, about 64. With the inner group
  // disabled only the outer 0.5 counts, about 128.
  EXPECT_TRUE(Near(Draw(54, 96), tk::Color::FromRGBA8(64, 64, 64), 3));
  EXPECT_FLOAT_EQ(image->GetComponent<tk::Image>()->color.a, 1) << "the element keeps its own colour";
  EXPECT_FLOAT_EQ(tk::CanvasGroup::EffectiveAlpha(*image), 0.25f);
  innerGroup->SetEnabled(false);
  EXPECT_TRUE(Near(Draw(54, 96), tk::Color::FromRGBA8(128, 128, 128), 3)) << "a disabled group does nothing";

  EXPECT_EQ(ui.HitTest(scene, {54, 96}), image);
  // The setting is on the outermost group, two levels above the image, so the answer for an
  // element depends on its whole chain of parents.
  outer->GetComponent<tk::CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(ui.HitTest(scene, {54, 96}), nullptr);
  EXPECT_FALSE(tk::CanvasGroup::BlocksRaycasts(*image));
  outer->GetComponent<tk::CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(Near(Draw(54, 96), kBlack));
}

}  // namespace
