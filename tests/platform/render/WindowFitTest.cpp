// The game's shape in a window: the opening size on a display, the play column in any window
// shape, and pointer positions from the window into the column.
#include <gtest/gtest.h>

#include "platform/render/WindowFit.h"

namespace tk {
namespace {

TEST(WindowFit, OpensAtTheLargestPortraitThatFitsTheDisplay) {
  struct Case {
    int usableW, usableH, maxW, maxH, w, h;
  } cases[] = {
      {1920, 1080, 540, 960, 540, 960},   // room to spare: the default cap
      {1366, 768, 540, 960, 405, 720},    // the laptop screen: 768 less the frame, in 9:16 steps
      {1024, 600, 540, 960, 315, 560},
      {2560, 1440, 1080, 1920, 783, 1392},  // a larger cap still fits the display
      {200, 100, 540, 960, 90, 160},        // never below the smallest column
  };
  for (const Case& c : cases) {
    const SDL_Point s = WindowFit::OpeningSize(c.usableW, c.usableH, c.maxW, c.maxH);
    EXPECT_EQ(s.x, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(s.y, c.h) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(s.x * 16, s.y * 9);
  }
}

TEST(WindowFit, ColumnKeepsThePortraitAspectInAnyWindowShape) {
  struct Case {
    int outW, outH;
    SDL_Rect column;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},     // the aspect itself: no bars
      {541, 960, {0, 0, 541, 960}},     // within a pixel of it: no bars either
      {960, 540, {328, 0, 304, 540}},   // landscape: bars left and right
      {1366, 768, {467, 0, 432, 768}},  // a full laptop screen
      {540, 1200, {0, 120, 540, 960}},  // taller than the aspect: bars above and below
      {0, 0, {0, 0, 0, 0}},             // minimised to nothing
  };
  for (const Case& c : cases) {
    const SDL_Rect r = WindowFit::Column(c.outW, c.outH);
    EXPECT_EQ(r.x, c.column.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.y, c.column.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.w, c.column.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.h, c.column.h) << c.outW << "x" << c.outH;
  }
}

TEST(WindowFit, PointerPositionsLandInTheColumn) {
  // A landscape window: the column starts 328 pixels in.
  EXPECT_EQ(WindowFit::ToColumn({328, 10}, 960, 540, 960, 540), (Vec2{0, 10}));
  EXPECT_EQ(WindowFit::ToColumn({100, 10}, 960, 540, 960, 540).x, -228.0f);  // on a bar: outside
  // A high-density display: the output has twice the window's pixels.
  EXPECT_EQ(WindowFit::ToColumn({270, 480}, 540, 960, 1080, 1920), (Vec2{540, 960}));
  // Bars above and below.
  EXPECT_EQ(WindowFit::ToColumn({0, 120}, 540, 1200, 540, 1200), (Vec2{0, 0}));
}

}  // namespace
}  // namespace tk
