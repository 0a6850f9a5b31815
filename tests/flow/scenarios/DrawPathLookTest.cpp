// The draw path keeps the look: screens and levels of the real main scene drawn with the shape
// cache and the covered-layer skip, and again with both off (every shape filled, every layer
// drawn, nothing kept scaled), give the same pixels; the shortcuts are taken (shapes copied from
// the cache, the home screen's sky and clouds left out under a level's ground, kept scaled
// where they show). With TK_DRAW_SHOTS set to a folder
// both pictures of each case are saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/Graphics.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {

struct Frame {
  std::vector<uint32_t> pixels;
  tk::Graphics::FrameStats stats;
};

// Draws the current state a few times (a shape is cached from its second frame) and keeps the
// last frame's pixels.
Frame DrawSettled(tk::Runtime& rt, bool shortcuts, const std::string& png) {
  tk::Graphics& g = rt.graphics();
  g.SetDrawCaching(shortcuts);
  g.SetSkipCovered(shortcuts);
  Frame f;
  for (int i = 0; i < 3; ++i) {
    rt.Draw();
    g.EndFrame();
  }
  f.stats = g.Stats();
  EXPECT_TRUE(g.ReadPixels({0, 0, g.Width(), g.Height()}, f.pixels));
  if (!png.empty()) {
    EXPECT_TRUE(g.SavePng(png).ok());
  }
  g.SetDrawCaching(true);
  g.SetSkipCovered(true);
  return f;
}

int DifferentPixels(const Frame& a, const Frame& b) {
  if (a.pixels.size() != b.pixels.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

std::string Play(int level, const std::string& mode) {
  const std::string n = std::to_string(level);
  return "pref-set-int TotalUnlockedLevel_Block 20\npref-set-int TotalUnlockedLevel_" + mode + " " + n +
         "\ncall @Controller PlayChallenge " + n + " " + mode + "\nwait 2\n";
}

}  // namespace

TEST(DrawPath, ScreensAndLevelsLookTheSameWithTheShortcutsOff) {
  struct Case {
    const char* name;
    std::string script;
    bool levelGround;  // a level's opaque ground hides the home screen's backdrop
  };
  const Case cases[] = {
      {"home", "wait 2\nuntil call ScreenQuery Shown == [\"Home\"] 5\n", false},
      {"shop", "wait 2\ntap-ui /Main/UI/Home/ShopButton\nwait 1\n", false},
      {"pin", Play(15, "Block"), true},
      {"route", Play(1, "Dungeon"), true},
      {"castle", Play(16, "Block"), true},
  };
  const char* out = std::getenv("TK_DRAW_SHOTS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tktest::MainSceneGame game((std::string("draw-look-") + c.name).c_str());
    ASSERT_TRUE(game.error.empty()) << game.error;
    ASSERT_EQ(game.Run(c.script, c.name), 0) << game.Log();
    const std::string base = out ? std::string(out) + "/" + c.name : "";
    const Frame fast = DrawSettled(*game.rt, true, out ? base + "-cached.png" : "");
    const Frame plain = DrawSettled(*game.rt, false, out ? base + "-plain.png" : "");
    EXPECT_EQ(DifferentPixels(fast, plain), 0);
    EXPECT_GT(fast.stats.shapesCached, 0);
    EXPECT_LT(fast.stats.fills, plain.stats.fills);
    if (c.levelGround) {
      EXPECT_LT(fast.stats.copies - fast.stats.shapesCached, plain.stats.copies);
    } else {
      // The sky and the clouds cross the edges of the frame: copied from their scaled images.
      EXPECT_GT(game.rt->graphics().ScaledImages().Count(), 0u);
    }
  }
}
