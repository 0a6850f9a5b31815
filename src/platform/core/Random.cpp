/*
 * Produces repeatable random numbers from four 64-bit words of state. Seed fills them by stepping
 * SplitMix64 four times, and NextU64 turns them into one output and moves them on. Value and the
 * integer Range take only the high bits of that output, and the float Range scales Value.
 */
#include "platform/core/Random.h"

namespace tk {
namespace {
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
constexpr uint32_t kValueSteps = (1u << 24) - 1;  // Value() = k / kValueSteps, k in 0 .. 2^24-1
}  // namespace

Random& Random::Global() {
  static Random global;
  return global;
}

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (auto& word : s_) word = SplitMix64(x);
}

void Random::SetState(const State& state) {
  if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) {
    Seed(kDefaultSeed);
    return;
  }
  s_ = state;
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  // An empty or reversed range returns before drawing, so it does not advance the sequence.
  if (b <= a) return a;
  const uint64_t span = uint64_t(int64_t(b) - int64_t(a));  // 1 .. 2^32-1
  // Lemire's multiply-and-reject on the top 32 bits: exact uniformity without a modulo per draw.
  uint64_t m = (NextU64() >> 32) * span;
  uint32_t low = uint32_t(m);
  if (low < span) {
    // This is 2^32 mod span. With span 3 it is 1, so only low == 0 is redrawn, and the 2^32-1
    // draws left split evenly in three.
    const uint32_t threshold = uint32_t(-uint32_t(span)) % uint32_t(span);
    while (low < threshold) {
      m = (NextU64() >> 32) * span;
      low = uint32_t(m);
    }
  }
  return int(int64_t(a) + int64_t(m >> 32));
}

float Random::Value() {
  const uint32_t k = uint32_t(NextU64() >> 40);  // top 24 bits
  return k >= kValueSteps ? 1.0f : float(k) / float(kValueSteps);
}

float Random::Range(float a, float b) {
  const float t = Value();
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  const float v = a + (b - a) * t;
  // Rounding must not step outside the two ends.
  const float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace tk
