// Render targets and composites on a headless frame: drawing lands in the pushed texture, the
// frame comes back after PopTarget (on screen and in a saved PNG), composites draw both ways.
#include <gtest/gtest.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "platform/render/Graphics.h"
#include "RenderTestSupport.h"

namespace tk {
namespace {

const Color kBack = Color::FromRGBA8(20, 30, 40);
const Color kRed = Color::FromRGBA8(255, 0, 0), kBlue = Color::FromRGBA8(0, 0, 255);

uint32_t Argb(Color c) { return uint32_t(c.A8()) << 24 | uint32_t(c.R8()) << 16 | uint32_t(c.G8()) << 8 | c.B8(); }

TEST(RenderTarget, DrawsIntoTheTextureAndRestoresTheFrame) {
  auto g = test::MakeHeadless(100, 100);
  ASSERT_NE(g, nullptr);
  g->BeginFrame(kBack);
  auto outer = g->CreateTarget(20, 20, "outer"), inner = g->CreateTarget(8, 8, "inner");
  ASSERT_TRUE(outer && inner);
  ASSERT_TRUE(g->PushTarget(*outer));
  g->Clear(Color::Clear());
  g->FillRect({0, 0, 10, 20}, kRed);
  ASSERT_TRUE(g->PushTarget(*inner));
  g->Clear(kBlue);
  g->PopTarget();  // back to the outer texture, not the frame
  g->FillRect({10, 0, 10, 20}, kBlue);
  std::vector<uint32_t> px;
  ASSERT_TRUE(g->ReadPixels({0, 0, 20, 20}, px));
  EXPECT_EQ(px[5 * 20 + 2], Argb(kRed));
  EXPECT_EQ(px[5 * 20 + 15], Argb(kBlue));
  EXPECT_FALSE(g->ReadPixels({0, 0, 21, 20}, px));
  g->PopTarget();
  // The frame is untouched by all that, and takes what is drawn now.
  EXPECT_TRUE(test::Near(g->ReadPixel(5, 5), kBack, 0));
  g->FillRect({50, 50, 10, 10}, kRed);
  SpriteDraw d;
  d.space = Space::Screen;
  d.pivot = {0, 1};
  d.position = {70, 10};
  d.size = {20, 20};
  g->DrawSprite(*outer, d);
  g->EndFrame();
  EXPECT_TRUE(test::Near(g->ReadPixel(55, 55), kRed, 0));
  EXPECT_TRUE(test::Near(g->ReadPixel(72, 15), kRed, 0));
  EXPECT_TRUE(test::Near(g->ReadPixel(85, 15), kBlue, 0));

  auto dir = std::filesystem::temp_directory_path() / ("tk_target_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "frame.png").string();
  ASSERT_TRUE(g->SavePng(file).ok());
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  auto at = [&](int x, int y) { return static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x]; };
  EXPECT_EQ(at(55, 55), Argb(kRed));
  EXPECT_EQ(at(85, 15), Argb(kBlue));
  EXPECT_EQ(at(5, 5), Argb(kBack));
  SDL_FreeSurface(argb);
  std::filesystem::remove_all(dir);
}

TEST(RenderTarget, CompositesDrawAtTheirAnchorAsSurfaceOrTexture) {
  auto g = test::MakeHeadless(60, 40);
  ASSERT_NE(g, nullptr);
  // 4 × 2 pixels: opaque red, half-transparent blue, then transparent.
  const uint32_t half = (Argb(kBlue) & 0x00FFFFFFu) | 0x80000000u;
  const uint32_t pixels[8] = {Argb(kRed), half, 0, 0, Argb(kRed), half, 0, 0};
  for (bool direct : {true, false}) {
    g->SetDirectBlits(direct);
    Composite c = g->MakeComposite(pixels, 4, 2, 4, {1, 1}, "test");
    ASSERT_EQ(c.surface != nullptr, direct);
    ASSERT_EQ(c.texture != nullptr, !direct);
    g->BeginFrame(Color::White());
    ASSERT_TRUE(g->DrawComposite(c, {10, 10}, Color::White()));  // top-left at (9, 9)
    g->EndFrame();
    EXPECT_TRUE(test::Near(g->ReadPixel(9, 9), kRed, 0)) << direct;
    EXPECT_TRUE(test::Near(g->ReadPixel(10, 10), Color::FromRGBA8(127, 127, 255), 2)) << direct;
    EXPECT_TRUE(test::Near(g->ReadPixel(11, 10), Color::White(), 0)) << direct;
    EXPECT_TRUE(test::Near(g->ReadPixel(9, 8), Color::White(), 0)) << direct;
    // A tint: the texture takes it, the encoded surface declines (the caller draws otherwise).
    g->BeginFrame(Color::White());
    EXPECT_EQ(g->DrawComposite(c, {10, 10}, Color::FromRGBA8(255, 255, 255, 128)), !direct);
    g->EndFrame();
    if (!direct) {
      EXPECT_TRUE(test::Near(g->ReadPixel(9, 9), Color::FromRGBA8(255, 127, 127), 2));
    }
  }
  // Off the frame's edge it is clipped, not refused.
  g->SetDirectBlits(true);
  Composite c = g->MakeComposite(pixels, 4, 2, 4, {0, 0}, "test");
  g->BeginFrame(Color::White());
  EXPECT_TRUE(g->DrawComposite(c, {-1, 39}, Color::White()));
  g->EndFrame();
  EXPECT_TRUE(test::Near(g->ReadPixel(0, 39), Color::FromRGBA8(127, 127, 255), 2));
}

}  // namespace
}  // namespace tk
