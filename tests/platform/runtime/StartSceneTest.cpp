// The built-in start scene rendered headless: the SVG icons, the texts in three scripts and the
// shapes land where and in the colours expected, drawn in sorting order.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Graphics.h"
#include "platform/runtime/FieldOverlay.h"
#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {
bool Near(tk::Color c, int r, int g, int b, int tol = 24) {
  return std::abs(c.R8() - r) <= tol && std::abs(c.G8() - g) <= tol && std::abs(c.B8() - b) <= tol;
}
// Pixels in a box that are neither the sky nor the given text colour's outline: ink of any kind.
int InkIn(tk::Graphics& g, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2)
      if (!Near(g.ReadPixel(x, y), 0xA7, 0xDB, 0xF7, 10)) ++n;
  return n;
}
}  // namespace

TEST(StartScene, RendersSpritesTextsAndShapesInOrder) {
  tktest::HeadlessRun rt("start");
  ASSERT_TRUE(rt) << rt.error();
  auto scene = tk::SceneLoader::Load("scenes/Start");
  ASSERT_TRUE(scene) << scene.error().ToString();
  rt->scene().Adopt(std::move(*scene));
  rt->AdvanceFrame();
  ASSERT_TRUE(rt->Screenshot((rt.data() / "start.png").string()));
  tk::Graphics& g = rt->graphics();
  auto at = [&](float wx, float wy) {
    tk::Vec2 p = g.WorldToScreen({wx, wy});
    return g.ReadPixel(int(p.x), int(p.y));
  };
  // Sky, ground.
  EXPECT_TRUE(Near(at(2.3f, 3.0f), 0xA7, 0xDB, 0xF7, 6));
  EXPECT_TRUE(Near(at(0, -4.3f), 0x8B, 0xCB, 0x5A));
  // The box alone is red; where box and circle overlap the circle (drawn later) is on top.
  EXPECT_TRUE(Near(at(-1.6f, 0.9f), 0xE5, 0x48, 0x4D));
  EXPECT_TRUE(Near(at(-0.8f, 0.9f), 0x3D, 0x7B, 0xFF));
  EXPECT_TRUE(Near(at(1.2f, 0.8f), 0xFF, 0xC8, 0x3D));  // the triangle
  // The line's ends carry its gradient's two colours.
  EXPECT_TRUE(Near(at(-2.1f, -0.03f), 0x46, 0xC3, 0x5A, 40));
  EXPECT_TRUE(Near(at(2.1f, -0.03f), 0x7A, 0x3F, 0xC2, 40));
  // The coin SVG: gold at its middle ring, sky just outside it.
  tk::Color coin = at(-1.5f + 0.25f, 2.45f);
  EXPECT_GT(coin.R8(), 200);
  EXPECT_GT(coin.G8(), 140);
  EXPECT_LT(coin.B8(), 120);
  EXPECT_TRUE(Near(at(-1.5f, 2.45f + 0.6f), 0xA7, 0xDB, 0xF7, 6));
  // Each script's line of text puts ink in its own band, and the gaps between bands stay clear.
  const float rows[] = {-1.05f, -1.67f, -2.29f};
  for (float y : rows) {
    tk::Vec2 a = g.WorldToScreen({-1.8f, y + 0.2f}), b = g.WorldToScreen({1.8f, y - 0.2f});
    EXPECT_GT(InkIn(g, int(a.x), int(a.y), int(b.x), int(b.y)), 200) << "row at " << y;
  }
  tk::Vec2 gapA = g.WorldToScreen({-2.4f, -1.33f}), gapB = g.WorldToScreen({-2.0f, -1.39f});
  EXPECT_EQ(InkIn(g, int(gapA.x), int(gapA.y), int(gapB.x), int(gapB.y)), 0);
}

TEST(FieldOverlay, ListsTheDescribedFieldsOfAnObject) {
  tk::Scene scene;
  auto tree = tk::SceneLoader::FromText(
      R"({"format": 1, "root": {"name": "Box", "tag": "Pin", "components": [
          {"type": "ShapeRenderer", "kind": "Box", "sortingOrder": 7}]}})", "inline.json");
  ASSERT_TRUE(tree);
  auto* o = scene.Adopt(std::move(*tree));
  tk::FieldOverlay inspector;
  inspector.Inspect(o);
  auto lines = inspector.Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "/Box  [Pin]");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ShapeRenderer"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  sortingOrder: 7"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  kind: \"Box\""), lines.end());
  inspector.Inspect(nullptr);
  EXPECT_EQ(inspector.Lines(), std::vector<std::string>{"(nothing under the pointer)"});
}
