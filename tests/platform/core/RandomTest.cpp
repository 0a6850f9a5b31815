#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/core/Random.h"

using tk::Random;

namespace {
// Inverse of an odd number modulo 2^64 (Newton's iteration).
constexpr uint64_t InverseOdd(uint64_t a) {
  uint64_t x = a;
  for (int i = 0; i < 6; ++i) x *= 2 - a * x;
  return x;
}
constexpr uint64_t Rotr(uint64_t x, int k) { return (x >> k) | (x << (64 - k)); }
// A generator whose next raw output is exactly `output` (xoshiro256** output depends on word 1 only).
Random WithNextOutput(uint64_t output) {
  Random r;
  auto s = r.GetState();
  s[1] = Rotr(output * InverseOdd(9), 7) * InverseOdd(5);
  r.SetState(s);
  return r;
}
}  // namespace

TEST(Random, FixedFirstValuesForASeed) {
  // Computed independently from the published xoshiro256** and splitmix64 definitions.
  Random r(42);
  EXPECT_EQ(r.NextU64(), 0x15780b2e0c2ec716ULL);
  EXPECT_EQ(r.NextU64(), 0x6104d9866d113a7eULL);
  EXPECT_EQ(r.NextU64(), 0xae17533239e499a1ULL);
  r.Seed(42);
  const int expected[] = {0, 3, 6, 9, 9, 7, 7, 8};
  for (int e : expected) EXPECT_EQ(r.Range(0, 10), e);
  r.Seed(42);
  EXPECT_FLOAT_EQ(r.Value(), 0.08386296533721478f);
}

TEST(Random, SameSeedSameSequenceAndIndependentInstances) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(-50, 50);
    EXPECT_EQ(x, b.Range(-50, 50));
    differs |= x != c.Range(-50, 50);
  }
  EXPECT_TRUE(differs);
  // Drawing from the global generator does not move an independent one.
  Random d(7);
  Random::Global().Seed(1);
  Random::Global().NextU64();
  Random e(7);
  EXPECT_EQ(d.NextU64(), e.NextU64());
}

TEST(Random, IntegerRangeRules) {
  struct Case { int a, b; };
  const Case cases[] = {{0, 1}, {0, 2}, {3, 8}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  for (const auto& c : cases) {
    Random r(99);
    int lo = INT_MAX, hi = INT_MIN;
    for (int i = 0; i < 4000; ++i) {
      int v = r.Range(c.a, c.b);
      ASSERT_GE(v, c.a) << c.a << ".." << c.b;
      ASSERT_LT(v, c.b) << c.a << ".." << c.b;
      lo = std::min(lo, v), hi = std::max(hi, v);
    }
    if (int64_t(c.b) - c.a <= 10) {  // small ranges: every value, including b-1, shows up
      EXPECT_EQ(lo, c.a);
      EXPECT_EQ(hi, c.b - 1);
    }
  }
  // b <= a returns a, whatever the generator holds.
  Random r(5);
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(9, 2), 9);
  // The largest raw output still stays below b.
  EXPECT_EQ(WithNextOutput(~0ULL).Range(0, 10), 9);
  // The lowest raw outputs fall in the rejected zone (2^32 mod 10 of them) and are drawn again.
  EXPECT_EQ(WithNextOutput(1ULL << 32).Range(0, 10), 0);
  Random zero = WithNextOutput(0), redraw = zero;
  redraw.NextU64();
  EXPECT_EQ(zero.Range(0, 10), redraw.Range(0, 10));
}

TEST(Random, IntegerRangeIsUnbiasedOverUnevenSpans) {
  // 3 does not divide 2^32: a modulo mapping would still pass this, but a broken rejection would
  // skew or stall. Counts must sit near a third each.
  Random r(2024);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) ++counts[r.Range(0, 3)];
  for (int n : counts) EXPECT_NEAR(n, 10000, 400);
}

TEST(Random, FloatRangeReachesBothEnds) {
  EXPECT_EQ(WithNextOutput(0).Value(), 0.0f);
  EXPECT_EQ(WithNextOutput(~0ULL).Value(), 1.0f);
  EXPECT_EQ(WithNextOutput(0).Range(4.0f, 5.0f), 4.0f);
  EXPECT_EQ(WithNextOutput(~0ULL).Range(4.0f, 5.0f), 5.0f);
  EXPECT_EQ(WithNextOutput(~0ULL).Range(0.1f, 0.7f), 0.7f);
  EXPECT_EQ(WithNextOutput(~0ULL).Range(5.0f, 4.0f), 4.0f);  // reversed ends
  Random r(3);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    float v = r.Range(4.0f, 5.0f);
    ASSERT_GE(v, 4.0f);
    ASSERT_LE(v, 5.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 10000, 4.5, 0.02);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, AllZeroStateIsRefused) {
  Random r;
  r.SetState({0, 0, 0, 0});
  std::set<uint64_t> seen;
  for (int i = 0; i < 4; ++i) seen.insert(r.NextU64());
  EXPECT_EQ(seen.size(), 4u);  // a zero xoshiro state would print zeros forever
}
