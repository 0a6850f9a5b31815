// Helpers shared by the renderer's pixel tests: a headless target and colour comparison.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Graphics.h"

namespace tk::test {

// Colours equal within `tolerance` per 8-bit channel (alpha ignored: the target is opaque).
inline ::testing::AssertionResult Near(Color actual, Color expected, int tolerance = 4) {
  auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
  if (d(actual.R8(), expected.R8()) <= tolerance && d(actual.G8(), expected.G8()) <= tolerance &&
      d(actual.B8(), expected.B8()) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(actual.R8()) << "," << int(actual.G8()) << ","
                                       << int(actual.B8()) << ") expected (" << int(expected.R8()) << ","
                                       << int(expected.G8()) << "," << int(expected.B8()) << ")";
}

inline std::unique_ptr<Graphics> MakeHeadless(int w, int h) {
  auto g = Graphics::CreateHeadless(w, h);
  EXPECT_TRUE(g.ok()) << (g.ok() ? "" : g.error().ToString());
  return g.ok() ? std::move(g.value()) : nullptr;
}

}  // namespace tk::test
