/*
 * Parses colour strings with FromHex and compares the 8-bit channels, where six digits leave alpha
 * at 255 and malformed text has to give an empty optional.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

using tk::Color;

TEST(Color, ParsesHexForms) {
  struct Case { const char* text; bool ok; int r, g, b, a; };
  const Case cases[] = {
      {"#FF8000", true, 255, 128, 0, 255}, {"#3d7bff80", true, 61, 123, 255, 128},
      {"FF8000", false}, {"#FF80", false}, {"#GG0000", false}, {"", false}};
  for (const auto& c : cases) {
    auto col = Color::FromHex(c.text);
    ASSERT_EQ(col.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(col->R8(), c.r) << c.text;
    EXPECT_EQ(col->G8(), c.g) << c.text;
    EXPECT_EQ(col->B8(), c.b) << c.text;
    EXPECT_EQ(col->A8(), c.a) << c.text;
  }
}
