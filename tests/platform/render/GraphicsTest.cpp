/*
 * Renders small frames and reads single pixels back at places worked out by hand, which tests
 * shapes, lines, sprites and PNG capture without reference images. The headless fixture has
 * already begun a frame when a test body starts, so a test draws, ends the frame and then reads;
 * tests that need a fresh picture begin another frame themselves. Sprite tests point the shared
 * assets root at the fixtures folder for as long as a guard object lives. The camera's arithmetic,
 * the refusal of bad sizes and the windowed target are tested without that fixture.
 */
#include <gtest/gtest.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "RenderTestSupport.h"

using namespace tk;
using tk::test::Near;

namespace {

// Differs from the pure colours below in every channel, so an untouched pixel cannot be taken for
// a drawn one.
const Color kBack = Color::FromRGBA8(20, 30, 40);
const Color kRed = Color::FromRGBA8(255, 0, 0), kGreen = Color::FromRGBA8(0, 255, 0);
const Color kBlue = Color::FromRGBA8(0, 0, 255), kYellow = Color::FromRGBA8(255, 255, 0);

// 200 × 100 pixels; the default camera shows 10 world units of height: 10 px per unit,
// world (0, 0) at pixel (100, 50).
class HeadlessFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx = test::MakeHeadless(200, 100);
    ASSERT_TRUE(gfx);
    gfx->BeginFrame(kBack);
  }
  std::unique_ptr<Graphics> gfx;
};

// The fixtures folder as the assets folder, for the test's lifetime.
class FixtureAssets {
 public:
  // The old root is copied in the initializer, before the body replaces it; the destructor puts it
  // back even when an ASSERT leaves the test early.
  FixtureAssets() : saved_(Assets::Root()) { Assets::SetRoot(TK_FIXTURES); }
  ~FixtureAssets() { Assets::SetRoot(saved_); }
 private:
  std::filesystem::path saved_;
};

}  // namespace

TEST(Camera2D, RoundTripsAtTwoAspects) {
  // The 4 is half the visible height: with the centre at y = -2 the view runs from -6 to 2. Its
  // width follows the aspect, 8 × 540 / 960 = 4.5 units in the portrait case.
  Camera2D cam{{1.5f, -2.0f}, 4.0f};
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    EXPECT_EQ(cam.WorldToScreen(cam.position, w, h), Vec2(w / 2.0f, h / 2.0f));
    // Half the visible height above the centre is the top edge; world y up is screen y down.
    Vec2 top = cam.WorldToScreen({1.5f, 2.0f}, w, h);
    EXPECT_NEAR(top.y, 0, 1e-3);
    Rect visible = cam.VisibleWorld(w, h);
    EXPECT_NEAR(visible.w, 8.0f * w / h, 1e-4);
    // The visible rectangle's x and y name its lower-left corner in the world, which lands at
    // pixel (0, h) because screen y runs down.
    EXPECT_NEAR(cam.WorldToScreen({visible.x, visible.y}, w, h).x, 0, 1e-2);
    EXPECT_NEAR(cam.WorldToScreen({visible.x, visible.y}, w, h).y, h, 1e-2);
    for (Vec2 p : {Vec2{0, 0}, Vec2{-3.25f, 7.5f}, Vec2{12, -9}}) {
      Vec2 back = cam.ScreenToWorld(cam.WorldToScreen(p, w, h), w, h);
      EXPECT_NEAR(back.x, p.x, 1e-4);
      EXPECT_NEAR(back.y, p.y, 1e-4);
    }
  }
}

TEST_F(HeadlessFrame, FillsConcavePolygonAndCircle) {
  // In pixels this is an upright bar at x 20..40, y 10..90 and a foot at x 20..80, y 70..90.
  const std::vector<Vec2> ell = {{-8, -4}, {-2, -4}, {-2, -2}, {-6, -2}, {-6, 4}, {-8, 4}};
  gfx->FillPolygon(ell, kGreen);
  gfx->FillCircle({5, 0}, 3, kRed);
  gfx->EndFrame();
  EXPECT_TRUE(Near(gfx->ReadPixel(30, 50), kGreen));  // the upright bar
  EXPECT_TRUE(Near(gfx->ReadPixel(70, 85), kGreen));  // the foot, low on screen: world y is up
  EXPECT_TRUE(Near(gfx->ReadPixel(60, 40), kBack));   // the notch stays empty
  EXPECT_TRUE(Near(gfx->ReadPixel(70, 15), kBack));   // mirrored foot would be here
  EXPECT_TRUE(Near(gfx->ReadPixel(150, 50), kRed));
  EXPECT_TRUE(Near(gfx->ReadPixel(176, 50), kRed));
  EXPECT_TRUE(Near(gfx->ReadPixel(150, 23), kRed));
  // 22 px off the centre each way is 31.1 px along the diagonal, just past the radius of 30.
  EXPECT_TRUE(Near(gfx->ReadPixel(172, 28), kBack));  // inside the bounding box, outside the circle
  EXPECT_TRUE(Near(gfx->ReadPixel(150, 16), kBack));
  EXPECT_TRUE(Near(gfx->ReadPixel(100, 50), kBack));
}

TEST_F(HeadlessFrame, ThickLineHasWidthAndGradient) {
  const std::vector<Vec2> line = {{20, 50}, {180, 50}};
  gfx->DrawLine(line, {.width = 10, .startColor = kRed, .endColor = kBlue, .space = Space::Screen});
  // A closed world-space square outline 0.4 units (4 px) wide, corners at (±3, ±3) world.
  const std::vector<Vec2> square = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
  // The sides fall on pixels 70 and 130 across, 20 and 80 down. The thick line covers rows 45 to
  // 55 and crosses both upright sides, so those and the empty middle are sampled at row 65.
  gfx->DrawPolygonOutline(square, 0.4f, kGreen);
  gfx->EndFrame();

  // Column 40 is an eighth of the way from red to blue, so the check asks only that something was
  // drawn there. Rows 46 and 54 lie just inside the 10 px width, 43 and 57 outside it.
  for (int y : {46, 50, 54}) EXPECT_FALSE(Near(gfx->ReadPixel(40, y), kBack)) << y;
  EXPECT_TRUE(Near(gfx->ReadPixel(40, 57), kBack));
  EXPECT_TRUE(Near(gfx->ReadPixel(40, 43), kBack));
  // Pixel 22 is 2 of 160 px along the line, where red has dropped by only about 3 of 255; the
  // bounds leave room for rounding.
  Color nearStart = gfx->ReadPixel(22, 50), nearEnd = gfx->ReadPixel(178, 50);
  EXPECT_GT(nearStart.R8(), 230);
  EXPECT_LT(nearStart.B8(), 25);
  EXPECT_GT(nearEnd.B8(), 230);
  EXPECT_LT(nearEnd.R8(), 25);

  // Each edge of the outline, the closing one (left side) included, and an empty middle.
  EXPECT_TRUE(Near(gfx->ReadPixel(100, 80), kGreen));  // bottom
  EXPECT_TRUE(Near(gfx->ReadPixel(130, 65), kGreen));  // right
  EXPECT_TRUE(Near(gfx->ReadPixel(100, 20), kGreen));  // top
  EXPECT_TRUE(Near(gfx->ReadPixel(70, 65), kGreen));   // left: the closing segment
  EXPECT_TRUE(Near(gfx->ReadPixel(100, 65), kBack));
  EXPECT_TRUE(Near(gfx->ReadPixel(70, 80), kGreen));   // mitred corner is filled
}

TEST_F(HeadlessFrame, SpriteFromSvgWithFlipTintAndRotation) {
  FixtureAssets fixtures;
  // The image: red top-left, blue top-right, green bottom-left, yellow bottom-right.
  struct Case { const char* name; bool flipX, flipY; float rotation; Color tint; Color tl, tr, bl, br; };
  // A tint multiplies each channel. Cyan turns red to black and yellow to green, and leaves blue
  // and green as they are.
  const Color kCyan = Color::FromRGBA8(0, 255, 255);
  // The last four colours are what the screen must show at top left, top right, bottom left and
  // bottom right. A quarter turn counter-clockwise, for example, carries the image's blue
  // top-right corner to the top left.
  const Case cases[] = {
      {"plain", false, false, 0, Color::White(), kRed, kBlue, kGreen, kYellow},
      {"flipX", true, false, 0, Color::White(), kBlue, kRed, kYellow, kGreen},
      {"flipY", false, true, 0, Color::White(), kGreen, kYellow, kRed, kBlue},
      {"turned 90 ccw", false, false, 90, Color::White(), kBlue, kYellow, kRed, kGreen},
      {"tinted cyan", false, false, 0, kCyan, Color::Black(), kBlue, kGreen, kGreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts a frame of its own, so a colour left by the case before cannot satisfy this
    // one.
    gfx->BeginFrame(kBack);
    SpriteDraw d;
    d.position = {0, 0};
    d.size = {8, 8};  // 80 px: pixels 60..140 × 10..90
    d.flipX = c.flipX;
    d.flipY = c.flipY;
    d.rotation = c.rotation;
    d.tint = c.tint;
    gfx->DrawSprite("render/quadrants.svg", d);
    gfx->EndFrame();
    // The samples are the centres of the four quadrants, 20 px away from any seam where
    // neighbouring colours could blend.
    EXPECT_TRUE(Near(gfx->ReadPixel(80, 30), c.tl, 8));
    EXPECT_TRUE(Near(gfx->ReadPixel(120, 30), c.tr, 8));
    EXPECT_TRUE(Near(gfx->ReadPixel(80, 70), c.bl, 8));
    EXPECT_TRUE(Near(gfx->ReadPixel(120, 70), c.br, 8));
    EXPECT_TRUE(Near(gfx->ReadPixel(50, 50), kBack));
  }

  // Half-transparent tint blends with what is below; a pivot at the lower-left corner puts
  // that corner on the position (screen space: pixels, y down).
  gfx->BeginFrame(Color::Black());
  // With the lower-left corner at (10, 90) the sprite covers x 10..50 and y 50..90. Pixel (20, 60)
  // is in its red quarter, and red at half strength over black gives 128.
  gfx->DrawSprite("render/quadrants.svg", {.position = {10, 90}, .size = {40, 40}, .pivot = {0, 0},
                                            .tint = {1, 1, 1, 0.5f}, .space = Space::Screen});
  gfx->EndFrame();
  EXPECT_TRUE(Near(gfx->ReadPixel(20, 60), Color::FromRGBA8(128, 0, 0), 6));
  EXPECT_TRUE(Near(gfx->ReadPixel(55, 60), Color::Black()));
}

TEST_F(HeadlessFrame, SvgIsRasterizedForItsDrawnSize) {
  FixtureAssets fixtures;
  auto small = gfx->Textures().Load("render/quadrants.svg", 20);
  auto large = gfx->Textures().Load("render/quadrants.svg", 300);
  auto sameBucket = gfx->Textures().Load("render/quadrants.svg", 260);
  ASSERT_TRUE(small.ok() && large.ok() && sameBucket.ok());
  // Requested sizes are rounded up to a shared raster size: 20 gives 32, while 260 and 300 both
  // give 512. The last two therefore return the very same texture, and the store holds two entries
  // after three loads.
  EXPECT_EQ(small.value()->Width(), 32);
  EXPECT_EQ(large.value()->Width(), 512);
  EXPECT_EQ(large.value()->Height(), 512);
  EXPECT_EQ(large.value().get(), sameBucket.value().get());
  EXPECT_EQ(gfx->Textures().Count(), 2u);
}

TEST_F(HeadlessFrame, BadImagesGiveAnErrorAndAMagentaSquareLoggedOnce) {
  FixtureAssets fixtures;
  for (const char* path : {"render/missing.svg", "render/broken.svg", "../escape.png"}) {
    auto r = gfx->Textures().Load(path, 64);
    ASSERT_FALSE(r.ok()) << path;
    // The error has to name the path, or a failed load could not be traced to its asset.
    EXPECT_NE(r.error().ToString().find(path), std::string::npos) << r.error().ToString();
  }
  int errors = 0;
  // The sink goes in after the direct loads above, so the one error counted comes from drawing. It
  // holds a reference to the local counter and must be taken out before the test returns.
  auto previous = Log::SetSink([&](LogLevel level, std::string_view module, std::string_view) {
    if (level == LogLevel::Error && module == "render") ++errors;
  });
  for (int frame = 0; frame < 3; ++frame) {
    gfx->BeginFrame(kBack);
    gfx->DrawSprite("render/missing.svg", {.position = {0, 0}, .size = {4, 2}});
    gfx->EndFrame();
  }
  Log::SetSink(previous);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Near(gfx->ReadPixel(100, 50), Color::FromRGBA8(255, 0, 255)));
  // The placeholder's side is 2 units, so it covers x 90..110; a 4 × 2 one would reach 120 and
  // cover this pixel.
  EXPECT_TRUE(Near(gfx->ReadPixel(100 + 15, 50), kBack));  // a 2 × 2 square, not 4 × 2
}

TEST_F(HeadlessFrame, SavePngReadsBackTheSamePixels) {
  gfx->FillCircle({0, 0}, 2, Color::FromRGBA8(61, 123, 255));
  gfx->FillRect({0, 0, 20, 10}, Color::FromRGBA8(255, 200, 61), Space::Screen);
  gfx->EndFrame();
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("tk_render_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string file = (dir / "frame.png").string();
  ASSERT_TRUE(gfx->SavePng(file).ok());

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loaded file may come in another pixel layout; converting it fixes red, green and blue at
  // the shifts used below.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 200);
  EXPECT_EQ(argb->h, 100);
  // One sample each from the circle, the rectangle and the bare background.
  for (auto [x, y] : {std::pair{100, 50}, std::pair{5, 5}, std::pair{190, 90}}) {
    // The pitch is a row's length in bytes and may include padding, so it is divided by 4 to step
    // in whole pixels.
    Uint32 px = static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
    Color fromFile = Color::FromRGBA8(Uint8(px >> 16), Uint8(px >> 8), Uint8(px));
    // PNG is lossless, so the match has to be exact.
    EXPECT_TRUE(Near(fromFile, gfx->ReadPixel(x, y), 0)) << x << "," << y;
  }
  EXPECT_TRUE(Near(gfx->ReadPixel(100, 50), Color::FromRGBA8(61, 123, 255), 0));
  SDL_FreeSurface(argb);

  // SavePng must report the missing folder as an error that names the file.
  Status bad = gfx->SavePng((dir / "no such folder" / "x.png").string());
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.error().ToString().find("x.png"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(Graphics, RefusesBadSizes) {
  EXPECT_FALSE(Graphics::CreateHeadless(0, 10).ok());
  EXPECT_FALSE(Graphics::CreateHeadless(10, -1).ok());
}

TEST(Graphics, WindowedTargetDrawsIntoItsPlayColumnAndCaptures) {
  // SDL's dummy video driver: a real window path with no display (and no GPU driver's noise).
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  auto created = Graphics::CreateWindow("Tollkeep test", 120, 80, true);
  // The hint is needed only while the window is made; resetting it keeps the dummy driver from
  // being forced on tests that follow.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // A machine that cannot create even this window skips the test and does not fail it.
  if (!created) GTEST_SKIP() << created.error().ToString();
  Graphics& gfx = **created;
  EXPECT_FALSE(gfx.IsHeadless());
  // A landscape window: the portrait column in its middle, bars left and right.
  EXPECT_EQ(gfx.Width(), 45);
  EXPECT_EQ(gfx.Height(), 80);
  EXPECT_EQ(gfx.Column().x, 37);
  // Window positions lose the left bar's 37 px, so the column's left edge becomes x = 0.
  EXPECT_EQ(gfx.WindowToColumn({37, 5}), (Vec2{0, 5}));
  gfx.BeginFrame(kBack);
  gfx.FillRect({10, 10, 30, 30}, kRed, Space::Screen);
  // Pixels and the capture are taken while the frame is still open: SDL does not promise that a
  // window's back buffer keeps its contents once presented.
  EXPECT_TRUE(Near(gfx.ReadPixel(20, 20), kRed));
  EXPECT_TRUE(Near(gfx.ReadPixel(42, 60), kBack));
  auto file = std::filesystem::temp_directory_path() / ("tk_window_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(gfx.SavePng(file.string()).ok());
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  // The saved picture is the column alone, without the bars of the 120 px window.
  EXPECT_EQ(loaded->w, 45);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(file);
  gfx.EndFrame();
}
