// Shapes drawn through Graphics::DrawShape: copied from the shape cache once they stay put, with
// the pixels of a direct fill; what cannot be cached exactly (translucent colours, moving
// shapes, a clip) is filled directly. And Graphics::Covers, which decides that a layer hides
// the whole target.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Graphics.h"
#include "RenderTestSupport.h"

using namespace tk;

namespace {

const Color kBack = Color::FromRGBA8(20, 30, 40);
const Color kPanel = Color::FromRGBA8(36, 48, 94), kEdge = Color::FromRGBA8(200, 210, 255);

// 200 × 100 pixels, 10 px per world unit, world (0, 0) at pixel (100, 50).
struct Frames {
  std::unique_ptr<Graphics> gfx = test::MakeHeadless(200, 100);
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> px;
    EXPECT_TRUE(gfx->ReadPixels({0, 0, 200, 100}, px));
    return px;
  }
  // One frame of the shape alone on the background.
  std::vector<uint32_t> Draw(std::span<const Vec2> pts, Color fill, Color edge, float width, Space space) {
    gfx->BeginFrame(kBack);
    gfx->DrawShape(pts, fill, edge, width, space);
    gfx->EndFrame();
    return Pixels();
  }
};

std::vector<Vec2> Rounded(float x, float y, float w, float h, float r) {
  std::vector<Vec2> pts;
  const Vec2 centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= 6; ++i) {
      const float a = (-90.0f + 90.0f * float(c) + 15.0f * float(i)) * kDeg2Rad;
      pts.push_back({centres[c].x + std::cos(a) * r, centres[c].y + std::sin(a) * r});
    }
  return pts;
}

}  // namespace

TEST(ShapeCache, StillShapesAreCopiedFromTheCacheWithTheSamePixels) {
  // A rounded panel in screen pixels (partly off the left edge), a turned wall in the world with
  // an edge, a concave ground piece: fractional coordinates everywhere.
  const std::vector<Vec2> panel = Rounded(-6.3f, 10.4f, 90.7f, 41.2f, 12.5f);
  const std::vector<Vec2> wall = {{2.13f, -1.07f}, {6.41f, 0.52f}, {5.58f, 2.77f}, {1.31f, 1.18f}};
  const std::vector<Vec2> ground = {{-9.9f, -4.9f}, {9.9f, -4.9f}, {9.9f, 1.3f}, {0.2f, -1.1f}, {-9.9f, 2.6f}};
  struct Case { const char* name; const std::vector<Vec2>* pts; Color fill, edge; float width; Space space; };
  const Case cases[] = {
      {"panel", &panel, kPanel, Color::Clear(), 0, Space::Screen},
      {"wall", &wall, kPanel, kEdge, 0.4f, Space::World},
      {"ground", &ground, Color::FromRGBA8(139, 203, 90), Color::FromRGBA8(111, 168, 69), 0.08f, Space::World},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frames direct, cached;
    direct.gfx->SetDrawCaching(false);
    const auto want = direct.Draw(*c.pts, c.fill, c.edge, c.width, c.space);
    EXPECT_EQ(direct.gfx->Stats().fills, 1);
    // Filled on its first frame, rasterized on its second, copied from then on.
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_EQ(cached.Draw(*c.pts, c.fill, c.edge, c.width, c.space), want);
      EXPECT_EQ(cached.gfx->Stats().shapesCached, frame == 0 ? 0 : 1);
      EXPECT_EQ(cached.gfx->Stats().fills, frame == 0 ? 1 : 0);
    }
    EXPECT_EQ(cached.gfx->Shapes().Count(), 1u);
  }
}

TEST(ShapeCache, WhatChangesIsDrawnAnewAndWhatCannotBeCopiedExactlyIsFilled) {
  const std::vector<Vec2> box = {{-3.2f, -2.1f}, {3.3f, -2.1f}, {3.3f, 2.2f}, {-3.2f, 2.2f}};
  Frames f;
  // 1. A colour change is a new entry with the new colour.
  f.Draw(box, kPanel, Color::Clear(), 0, Space::World);
  f.Draw(box, kPanel, Color::Clear(), 0, Space::World);
  const Color red = Color::FromRGBA8(229, 72, 77);
  f.Draw(box, red, Color::Clear(), 0, Space::World);
  EXPECT_TRUE(test::Near(f.gfx->ReadPixel(100, 50), red, 0));
  f.Draw(box, red, Color::Clear(), 0, Space::World);
  EXPECT_EQ(f.gfx->Stats().shapesCached, 1);
  EXPECT_EQ(f.gfx->Shapes().Count(), 2u);
  // 2. A shape that moves every frame is never rasterized.
  for (int i = 0; i < 4; ++i) {
    std::vector<Vec2> moved = box;
    for (Vec2& p : moved) p.x += 0.1f * float(i + 1);
    f.Draw(moved, kPanel, Color::Clear(), 0, Space::World);
    EXPECT_EQ(f.gfx->Stats().shapesCached, 0);
  }
  EXPECT_EQ(f.gfx->Shapes().Count(), 2u);
  // 3. Translucent colours blend as they are drawn: filled every frame.
  for (int i = 0; i < 3; ++i) f.Draw(box, Color{1, 1, 1, 0.5f}, Color::Clear(), 0, Space::World);
  EXPECT_EQ(f.gfx->Stats().shapesCached, 0);
  EXPECT_EQ(f.gfx->Stats().fills, 1);
  // 4. Under a clip the shape is filled (the copy would not be clipped on a software target).
  for (int i = 0; i < 3; ++i) {
    f.gfx->BeginFrame(kBack);
    f.gfx->PushClip({0, 0, 100, 100});
    f.gfx->DrawShape(box, red, Color::Clear(), 0, Space::World);
    f.gfx->PopClip();
  }
  EXPECT_TRUE(test::Near(f.gfx->ReadPixel(99, 50), red, 0));
  EXPECT_TRUE(test::Near(f.gfx->ReadPixel(101, 50), kBack, 0));
  // 5. A device reset empties the cache; the next frames fill it again.
  f.gfx->OnRendererReset();
  EXPECT_EQ(f.gfx->Shapes().Count(), 0u);
  f.Draw(box, red, Color::Clear(), 0, Space::World);
  f.Draw(box, red, Color::Clear(), 0, Space::World);
  EXPECT_EQ(f.gfx->Stats().shapesCached, 1);
}

TEST(ShapeCache, StaysWithinItsBound) {
  Frames f;
  const size_t bound = 200 * 100 * 4;  // one full-target shape
  f.gfx->Shapes().SetMaxBytes(bound);
  for (int i = 0; i < 12; ++i) {
    // Twelve different still shapes of about a quarter of the target each.
    const float x = -9.5f + 0.7f * float(i);
    const std::vector<Vec2> box = {{x, -2.5f}, {x + 5, -2.5f}, {x + 5, 2.5f}, {x, 2.5f}};
    f.Draw(box, kPanel, Color::Clear(), 0, Space::World);
    f.Draw(box, kPanel, Color::Clear(), 0, Space::World);
    EXPECT_LE(f.gfx->Shapes().Bytes(), bound);
  }
  EXPECT_GT(f.gfx->Shapes().Count(), 0u);
}

TEST(Graphics, CoversTellsWhenAConvexShapeHidesTheWholeTarget) {
  auto g = test::MakeHeadless(200, 100);  // the world view is x -10..10, y -5..5
  struct Case { const char* name; std::vector<Vec2> pts; float grow; bool covers; };
  const Case cases[] = {
      {"the view exactly, no edge", {{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}, 0, false},
      {"the view exactly, a 3 px edge around", {{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}, 3, true},
      {"larger than the view, clockwise", {{-11, -6}, {-11, 6}, {11, 6}, {11, -6}}, 0, true},
      {"a pixel short at the top", {{-11, -6}, {11, -6}, {11, 4.9f}, {-11, 4.9f}}, 0, false},
      {"a notch into the view", {{-11, -6}, {11, -6}, {11, 6}, {0, 2}, {-11, 6}}, 0, false},
      {"a triangle round the view", {{-40, -6}, {40, -6}, {0, 40}}, 0, true},
      {"a line", {{-11, -6}, {11, 6}, {-11, -6}}, 50, false},
  };
  for (const Case& c : cases) EXPECT_EQ(g->Covers(c.pts, c.grow), c.covers) << c.name;
}
