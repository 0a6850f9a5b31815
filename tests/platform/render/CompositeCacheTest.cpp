// The composite cache on its own: bounded by pixel bytes, least recently used first out,
// replacement under one key, refusal of what can never fit.
#include <gtest/gtest.h>
#include <SDL.h>

#include <string>

#include "platform/render/CompositeCache.h"

namespace tk {
namespace {

// A w × h composite held as a surface (needs no renderer).
Composite Image(int w, int h) {
  Composite c;
  c.surface = std::shared_ptr<SDL_Surface>(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888),
                                           SDL_FreeSurface);
  c.width = w;
  c.height = h;
  return c;
}

TEST(CompositeCache, StaysUnderItsBoundDroppingTheLeastRecentlyUsed) {
  CompositeCache cache(10 * 40 * 40 * 4);  // room for ten 40 × 40 images
  ASSERT_NE(cache.Insert("keep", Image(40, 40)), nullptr);
  for (int i = 0; i < 100; ++i) {
    ASSERT_NE(cache.Insert("pose" + std::to_string(i), Image(30 + i % 15, 40)), nullptr);
    ASSERT_NE(cache.Find("keep"), nullptr) << i;  // used every time, never the oldest
    EXPECT_LE(cache.Bytes(), cache.MaxBytes());
  }
  EXPECT_EQ(cache.Find("pose0"), nullptr);
  EXPECT_NE(cache.Find("pose99"), nullptr);
  EXPECT_GE(cache.Count(), 9u);
  size_t sum = 0;
  for (int i = 0; i < 100; ++i)
    if (const Composite* c = cache.Find("pose" + std::to_string(i))) sum += size_t(c->width) * c->height * 4;
  EXPECT_EQ(sum + 40 * 40 * 4, cache.Bytes());
  // A smaller bound trims at once.
  cache.SetMaxBytes(3 * 40 * 40 * 4);
  EXPECT_LE(cache.Bytes(), cache.MaxBytes());
  EXPECT_LE(cache.Count(), 3u);
}

TEST(CompositeCache, ReplacesUnderOneKeyAndRefusesWhatCannotFit) {
  CompositeCache cache(100 * 100 * 4);
  cache.Insert("a", Image(10, 10));
  cache.Insert("a", Image(20, 10));
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Bytes(), 20u * 10 * 4);
  EXPECT_EQ(cache.Find("a")->width, 20);
  EXPECT_EQ(cache.Insert("huge", Image(101, 100)), nullptr);
  EXPECT_EQ(cache.Insert("empty", Composite{}), nullptr);
  EXPECT_NE(cache.Find("a"), nullptr);  // a refused entry drops nothing else
  EXPECT_EQ(cache.Hits(), 2u);
  cache.Find("b");
  EXPECT_EQ(cache.Misses(), 1u);
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
}  // namespace tk
