// Upright, untinted images drawn on the headless target are kept at their drawn size and copied
// straight onto the target through the runs of their pixels (clear skipped, opaque copied,
// partly clear blended): the pixels are SDL's own, scaled or not, inside the target or across
// its edge, and where a clip would make SDL sample the image afresh SDL draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/Graphics.h"
#include "RenderTestSupport.h"

using namespace tk;

namespace {

struct FixtureAssets {
  std::filesystem::path saved = Assets::Root();
  FixtureAssets() { Assets::SetRoot(TK_FIXTURES); }
  ~FixtureAssets() { Assets::SetRoot(saved); }
};

SpriteDraw At(float x, float y, float side, Color tint = Color::White()) {
  return {.position = {x, y}, .size = {side, side}, .pivot = {0, 1}, .tint = tint, .space = Space::Screen};
}

}  // namespace

TEST(KeptImages, CopiedThroughTheirRunsWithSdlsPixels) {
  FixtureAssets fixtures;
  auto gfx = test::MakeHeadless(200, 100);
  ASSERT_TRUE(gfx);
  struct Case {
    const char* name;
    float x, y, side;
    std::optional<Rect> clip;
    bool straight;  // copied through the runs (else SDL draws it)
  };
  const Case cases[] = {
      {"scaled inside", 50.6f, 20.2f, 37.3f, {}, true},
      {"scaled across the left edge", -9.7f, 30.4f, 45.8f, {}, true},
      {"scaled across the bottom edge", 120.2f, 70.9f, 41.0f, {}, true},
      {"at its own size", 130.5f, 10.5f, 64.0f, {}, true},
      {"scaled inside a clip round it", 50.6f, 20.2f, 37.3f, Rect{40, 10, 80, 80}, true},
      {"scaled, cut by a clip", 50.6f, 20.2f, 37.3f, Rect{60, 0, 30, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> pixels[2];
    std::vector<SpriteCopy> copies;
    for (bool kept : {true, false}) {
      gfx->SetDrawCaching(kept);
      for (int frame = 0; frame < 3; ++frame) {  // kept from its second frame
        if (frame == 2) gfx->RecordCopies(&copies);
        gfx->BeginFrame(Color::FromRGBA8(20, 30, 40));
        // What lies under it: opaque quadrants over the whole target, a translucent tinted layer.
        gfx->DrawSprite("render/quadrants.svg", {.position = {-3.5f, -2.5f}, .size = {207, 105}, .pivot = {0, 1},
                                                 .space = Space::Screen});
        gfx->DrawSprite("render/quadrants.svg", At(30, -20, 150, Color{0.5f, 0.9f, 1, 0.55f}));
        if (c.clip) gfx->PushClip(*c.clip);
        gfx->DrawSprite("render/soft.svg", At(c.x, c.y, c.side));
        if (c.clip) gfx->PopClip();
        gfx->EndFrame();
        gfx->RecordCopies(nullptr);
      }
      ASSERT_TRUE(gfx->ReadPixels({0, 0, 200, 100}, pixels[kept ? 0 : 1]));
      if (kept) {
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(copies.back().surface != nullptr, c.straight);
      }
      copies.clear();
    }
    int differing = 0;
    for (size_t i = 0; i < pixels[0].size(); ++i) differing += pixels[0][i] != pixels[1][i];
    EXPECT_EQ(differing, 0);
  }
  // Each size drawn is kept once; the images stay valid across frames.
  EXPECT_GE(gfx->ScaledImages().Count(), 4u);
}
