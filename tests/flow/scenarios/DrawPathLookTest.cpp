// The draw path keeps the look: screens and levels of the real main scene drawn with the shape
// cache and the covered-layer skip, and again with both off (every shape filled, every layer
// drawn, nothing kept scaled), give the same pixels; the shortcuts are taken (shapes copied from
// the cache, the home screen's sky and clouds left out under a level's ground or a screen's
// backdrop, images kept scaled or turned where they show, upright images kept at their drawn
// size and copied through their pixels' runs: the home screen's scrolling cloud tiles among
// them, inside the frame and across its edges). No tolerance: every pixel is equal. With
// TK_DRAW_SHOTS set to a folder both pictures of each case are saved there. And a settled frame
// (the scene advancing, what is on screen staying) draws without a heap allocation, counted on
// the drawing thread (C++ and SDL's allocator).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/Graphics.h"
#include "tests/flow/scenarios/MainSceneGame.h"
#include "tests/platform/render/AllocationCount.h"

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

std::string Won(int level) {
  return Play(level, "Block") + "tap 0 -0.9\nuntil get @GameController isLevelDone == true 20\n" +
         "until active /Main/UI/Panels/ResultPanel == true 5\nwait 3\n";
}

}  // namespace

TEST(DrawPath, ScreensAndLevelsLookTheSameWithTheShortcutsOff) {
  struct Case {
    const char* name;
    std::string script;
    bool levelGround;  // a level's opaque ground (or a screen's backdrop) hides the home screen's
    bool keptImages;   // images kept as drawn: the sky and the cloud tiles (inside the frame too),
                       // the route's flipped platforms and turned arrows
  };
  const Case cases[] = {
      {"home", "wait 2\nuntil call ScreenQuery Shown == [\"Home\"] 5\n", false, true},
      {"shop", "wait 2\ntap-ui /Main/UI/Home/ShopButton\nwait 1\n", false, true},
      {"pin", Play(15, "Block"), true, false},
      {"route", Play(1, "Dungeon"), true, true},
      {"castle", Play(16, "Block"), true, false},
      {"win", Won(1), true, false},
  };
  std::vector<uint32_t> previous;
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
    // Each case shows its own picture: the comparison is of drawn screens, not of blank frames.
    if (!previous.empty()) {
      EXPECT_GT(DifferentPixels(fast, Frame{previous, {}}), int(fast.pixels.size() / 20));
    }
    previous = fast.pixels;
    EXPECT_GT(fast.stats.shapesCached, 0);
    EXPECT_LT(fast.stats.fills, plain.stats.fills);
    if (c.levelGround) {
      EXPECT_LT(fast.stats.copies - fast.stats.shapesCached, plain.stats.copies);
    }
    if (c.keptImages) {
      EXPECT_GT(game.rt->graphics().ScaledImages().Count(), 0u);
    }
  }
}

TEST(DrawPath, SettledFramesAllocateNothing) {
  tktest::AllocationCount::Watch();
  struct Case {
    const char* name;
    std::string script;
  };
  const Case cases[] = {
      {"home", "wait 2\nuntil call ScreenQuery Shown == [\"Home\"] 5\nwait 2\n"},
      {"pin", Play(15, "Block") + "wait 2\n"},
      {"route", Play(1, "Dungeon") + "wait 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tktest::MainSceneGame game((std::string("draw-alloc-") + c.name).c_str());
    ASSERT_TRUE(game.error.empty()) << game.error;
    ASSERT_EQ(game.Run(c.script, c.name), 0) << game.Log();
    tk::Runtime& rt = *game.rt;
    // Frames drawn while the scene runs: caches filled, figures' poses kept.
    const auto frame = [&rt](bool traced) {
      rt.AdvanceFrame();
      const uint64_t before = tktest::AllocationCount::Now();
      tktest::AllocationCount::Trace(traced);
      rt.Draw();
      rt.graphics().EndFrame();
      tktest::AllocationCount::Trace(false);
      return tktest::AllocationCount::Now() - before;
    };
    for (int i = 0; i < 120; ++i) frame(false);
    uint64_t allocations = 0;
    for (int i = 0; i < 30; ++i) allocations += frame(true);
    EXPECT_EQ(allocations, 0u);
  }
}
