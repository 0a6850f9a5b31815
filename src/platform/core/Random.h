// The game's random draws: an integer draw over [a, b), a float draw over [a, b] with both ends
// possible, and Value() in [0, 1]. The generator is xoshiro256** seeded through splitmix64, and
// every mapping is our own, so a seed gives the same draws on every machine and standard library.
#pragma once
#include <array>
#include <cstdint>

namespace tk {

class Random {
 public:
  using State = std::array<uint64_t, 4>;
  static constexpr uint64_t kDefaultSeed = 0x70111CEE9ULL;

  // An independent generator; copies continue the same sequence independently.
  explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }

  // The process-wide generator the game draws from (headless runs seed it for repeatable runs).
  // Lives for the whole process; not thread-safe, like the frame loop that uses it.
  static Random& Global();

  // Restarts the sequence: the same seed always gives the same draws.
  void Seed(uint64_t seed);

  // Uniform integer in a .. b-1 without modulo bias; returns a when b <= a.
  int Range(int a, int b);
  // Uniform float between a and b, both ends possible (a > b draws between b and a).
  float Range(float a, float b);
  // Uniform float in [0, 1], both ends possible (a grid of 2^24 steps).
  float Value();

  // The raw 64-bit output (advances the generator).
  uint64_t NextU64();

  // The full generator state, to save and restore a sequence (or craft one in tests).
  // An all-zero state is not a valid xoshiro state: SetState reseeds with the default seed then.
  State GetState() const { return s_; }
  void SetState(const State& state);

 private:
  State s_{};
};

}  // namespace tk
