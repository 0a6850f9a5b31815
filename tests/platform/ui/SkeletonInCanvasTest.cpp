// A skeletal figure placed in a screen (under a RectTransform) draws with the UI pass: above the
// panel image before it, below the sibling after it, faded by canvas groups, clipped by masks,
// sized with the canvas, playing on unscaled time; the world pass leaves it alone. Probed on the
// pixels of a headless target, where a pixel off the panel's colour is the figure's ink.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/RenderTestSupport.h"

using tk::test::Near;

namespace {

const tk::Color kBlack = tk::Color::FromRGBA8(0, 0, 0), kPanel = tk::Color::FromRGBA8(0, 0, 255);
const tk::Color kCover = tk::Color::FromRGBA8(0, 255, 0);

struct Ink {
  int count = 0, minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
  int Width() const { return maxX - minX + 1; }
  int Height() const { return maxY - minY + 1; }
};

class SkeletonInCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.MakeCurrent();
    scene.CreateObject("Camera")->AddComponent<tk::Camera>()->backgroundColor = kBlack;
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<tk::Canvas>();
    Stretch(canvas);
    panel = Element(canvas, "Panel");
    Stretch(panel);
    panel->AddComponent<tk::Image>()->color = kPanel;
    // The figure's feet at the canvas centre, 400 reference pixels a skeleton unit.
    hero = Element(panel, "Hero");
    figure = hero->AddComponent<tk::SkeletonAnimation>();
    figure->skeleton = "skeletons/Hero";
    figure->uiScale = 400;
    ASSERT_NE(figure->Data(), nullptr);
  }
  tk::GameObject* Element(tk::GameObject* parent, const char* name) {
    tk::GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<tk::RectTransform>()->sizeDelta = {10, 10};
    return o;
  }
  static void Stretch(tk::GameObject* o) {
    auto* rt = o->GetComponent<tk::RectTransform>();
    if (!rt) rt = o->AddComponent<tk::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
  }
  // Draws the world then the UI, as a frame of the game does, into a w × h target.
  std::vector<tk::Color> Frame(int w, int h) {
    auto g = tk::test::MakeHeadless(w, h);
    std::vector<tk::Color> px;
    if (!g) return px;
    g->SetDirectBlits(directBlits);
    tk::RenderSystem world;
    world.DrawWorld(scene, *g);
    ui.Draw(scene, *g);
    std::vector<uint32_t> argb;
    EXPECT_TRUE(g->ReadPixels({0, 0, w, h}, argb));
    for (uint32_t p : argb) px.push_back(tk::Color::FromRGBA8((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    width = w;
    return px;
  }
  // Where the pixels differ from the background (and from `other`, a second background).
  Ink InkOf(const std::vector<tk::Color>& px, tk::Color background, std::optional<tk::Color> other = {}) const {
    Ink ink;
    for (size_t i = 0; i < px.size(); ++i) {
      if (Near(px[i], background, 8) || (other && Near(px[i], *other, 8))) continue;
      const int x = int(i) % width, y = int(i) / width;
      ++ink.count;
      ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
    }
    return ink;
  }
  tk::Scene scene;
  tk::UiSystem ui;
  tk::GameObject *canvas = nullptr, *panel = nullptr, *hero = nullptr;
  tk::SkeletonAnimation* figure = nullptr;
  int width = 0;
  bool directBlits = true;
};

TEST_F(SkeletonInCanvas, DrawsAboveTheImageBeforeItAndBelowTheSiblingAfterIt) {
  const Ink alone = InkOf(Frame(108, 192), kPanel);
  ASSERT_GT(alone.count, 100) << "the figure is hidden under the full-screen panel";
  EXPECT_LE(alone.maxY, 100) << "the feet stand at the element's pivot, the canvas centre (row 96)";
  EXPECT_GT(alone.minX, 54 - 40);
  EXPECT_LT(alone.maxX, 54 + 40);

  // A later sibling covering the right half of the screen lies over the figure.
  tk::GameObject* cover = Element(panel, "Cover");
  auto* rt = cover->GetComponent<tk::RectTransform>();
  rt->anchorMin = {0.5f, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  cover->AddComponent<tk::Image>()->color = kCover;
  const auto px = Frame(108, 192);
  int leftInk = 0, rightInk = 0;
  for (size_t i = 0; i < px.size(); ++i) {
    const int x = int(i) % width;
    if (x < 54 && !Near(px[i], kPanel, 8)) ++leftInk;
    if (x >= 55 && !Near(px[i], kCover, 8)) ++rightInk;
  }
  EXPECT_GT(leftInk, 20) << "the left of the figure still shows";
  EXPECT_EQ(rightInk, 0) << "the figure drew over the sibling after it";
}

TEST_F(SkeletonInCanvas, FadesWithCanvasGroupsAndClipsToMasks) {
  // Half alpha on the panel's group, the panel and the world black: every pixel of the figure
  // keeps half its colour (translucent parts and edges too). The pose is one composed picture
  // faded as a whole, as a window's textures draw it.
  directBlits = false;
  figure->uiScale = 1500;  // big, so that many pixels are probed
  panel->GetComponent<tk::Image>()->color = kBlack;
  const auto full = Frame(108, 192);
  auto* group = panel->AddComponent<tk::CanvasGroup>();
  group->alpha = 0.5f;
  const auto half = Frame(108, 192);
  int inked = 0, wrong = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    if (Near(full[i], kBlack, 8)) continue;
    ++inked;
    wrong += Near(half[i], full[i] * tk::Color{0.5f, 0.5f, 0.5f, 1}, 3) ? 0 : 1;
  }
  ASSERT_GT(inked, 1000);
  EXPECT_LT(wrong, inked / 50) << wrong << " of " << inked << " figure pixels did not fade by half with the group";
  group->alpha = 0;
  EXPECT_EQ(InkOf(Frame(108, 192), kBlack).count, 0) << "a transparent group still shows the figure";
  group->alpha = 1;
  panel->GetComponent<tk::Image>()->color = kPanel;
  figure->uiScale = 400;

  // A mask over the left half of the canvas keeps the figure's right half away.
  panel->AddComponent<tk::Mask>();
  panel->GetComponent<tk::RectTransform>()->anchorMax = {0.5f, 1};
  hero->GetComponent<tk::RectTransform>()->anchoredPosition = {270, 0};  // still at pixel 54
  const auto clipped = Frame(108, 192);
  int outside = 0;
  for (size_t i = 0; i < clipped.size(); ++i)
    if (int(i) % width >= 55 && !Near(clipped[i], kBlack, 8)) ++outside;
  EXPECT_EQ(outside, 0) << "the figure drew outside its mask";
}

TEST_F(SkeletonInCanvas, SizesWithTheCanvasAndItsScalesAndSkipsTheWorldPass) {
  const Ink small = InkOf(Frame(108, 192), kPanel);
  const Ink big = InkOf(Frame(216, 384), kPanel);
  ASSERT_GT(small.count, 100);
  EXPECT_NEAR(float(big.Height()) / float(small.Height()), 2.0f, 0.15f);
  EXPECT_NEAR(float(big.Width()) / float(small.Width()), 2.0f, 0.2f);

  // A panel popping in at half scale halves its figures, about their own pivot.
  panel->transform().SetLocalScale({0.5f, 0.5f});
  const Ink popped = InkOf(Frame(216, 384), kBlack, kPanel);
  EXPECT_NEAR(float(popped.Height()) / float(big.Height()), 0.5f, 0.1f);

  // Without a canvas pass nothing of the figure appears: the world pass skips it.
  auto g = tk::test::MakeHeadless(108, 192);
  ASSERT_TRUE(g);
  g->BeginFrame(kBlack);
  figure->Draw(*g);
  int drawn = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 108; ++x) drawn += Near(g->ReadPixel(x, y), kBlack) ? 0 : 1;
  EXPECT_EQ(drawn, 0);
}

TEST_F(SkeletonInCanvas, PlaysOnUnscaledTimeWhileAWorldFigurePauses) {
  // The game paused: a figure in a screen plays on, one in the world stands still.
  tk::GameObject* walker = scene.CreateObject("Walker");
  auto* world = walker->AddComponent<tk::SkeletonAnimation>();
  world->skeleton = "skeletons/Hero";
  ASSERT_NE(world->Data(), nullptr);
  scene.time().timeScale = 0;
  for (int i = 0; i < 30; ++i) scene.Tick(1 / 60.0f);
  EXPECT_NEAR(figure->State().TrackTime(0), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(world->State().TrackTime(0), 0);
}

}  // namespace
