// The depth order and the curve point shared by figures and scenery; the castle bands of figures.
#include "mechanics/castles/CastleLevelKind.h"
#include <gtest/gtest.h>

#include "FigureScene.h"
#include "battle/Belzier.h"
#include "battle/OrderHandler.h"

TEST(OrderHandler, LowerIsDrawnInFront) {
  struct Case { float y; int order; };
  // The order falls as the height rises, from 70 at y = -4 through 40 at 0 to 10 at y = 4.
  for (Case c : {Case{0, 40}, {-4, 70}, {1.3f, 31}, {-0.5f, 44}, {4, 10}, {-4.5f, 73}, {-5.0f, 77}}) {
    EXPECT_EQ(OrderHandler::GetOrder(c.y), c.order) << "y = " << c.y;
  }
}

TEST(Belzier, QuadraticThroughTheMiddlePoint) {
  tk::Vec2 a{0, 0}, m{1, 2}, b{2, 0};
  EXPECT_EQ(Belzier::CalculatePoint(0, a, m, b), a);
  EXPECT_EQ(Belzier::CalculatePoint(1, a, m, b), b);
  // The middle point pulls the curve without lying on it: at one half the weights are 0.25, 0.5
  // and 0.25, so the curve passes (1, 1) and not (1, 2).
  tk::Vec2 half = Belzier::CalculatePoint(0.5f, a, m, b);
  EXPECT_FLOAT_EQ(half.x, 1);
  EXPECT_FLOAT_EQ(half.y, 1);  // 2 · 0.5 · 0.5 · 2
}

using DepthOrder = FigureScene;

TEST_F(DepthOrder, CastleFiguresAddAHundredPerFloor) {
  struct Case { float y; int floor; int order; };
  mapKind = &CastleLevelKind::Get();
  // The floor is cut towards zero, so -0.5 shares floor 3 with 0 and gets 300 + 44 = 344. At 2.2
  // the floor is 5, which gives 500 + 24 = 524.
  for (Case c : {Case{1.3f, 4, 431}, {-0.5f, 3, 344}, {0, 3, 340}, {2.2f, 5, 524}}) {
    auto* g = Group("Castle");
    auto* f = Figure("Enemy", g, {0, c.y});
    Started();
    Frames(31);  // past the first refresh after start-up (every 0.5 s)
    EXPECT_TRUE(f->isFollowHeight);
    EXPECT_EQ(f->floor, c.floor) << "y = " << c.y;
    EXPECT_EQ(f->order, c.order) << "y = " << c.y;
    EXPECT_EQ(f->GetAnim()->sortingOrder, c.order);
  }
}

TEST_F(DepthOrder, PlainLevelsUseTheOrderOfTheHeight) {
  auto* f = Figure("Hero", Group("Heroes"), {0, 1.3f});
  Started();
  EXPECT_FALSE(f->isFollowHeight);
  EXPECT_EQ(f->order, 31);
  f->transform().SetPosition({0, 0});
  // Twenty frames are about 0.33 s, before the refresh; fifteen more make about 0.58 s, after it.
  Frames(20);
  EXPECT_EQ(f->order, 31) << "refreshed only every half second";
  Frames(15);
  EXPECT_EQ(f->order, 40);
}
