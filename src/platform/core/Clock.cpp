/*
 * Keeps one process-wide State, created on first use, that holds a base date and the seconds
 * advanced since.
 */
#include "platform/core/Clock.h"

#include <ctime>
#include <optional>

namespace tk {
namespace {
struct State {
  std::optional<DateTime> base;
  double advanced = 0;
};
State& S() {
  static State s;
  return s;
}
DateTime LocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

DateTime Clock::Now() {
  auto& s = S();
  if (!s.base) s.base = LocalNow();
  // Fractions are dropped only here, so small frame steps still add up: two steps of 0.5 move the
  // date one second.
  return s.base->AddSeconds(int64_t(s.advanced));
}

void Clock::Set(DateTime base) {
  S().base = base;
  S().advanced = 0;
}

void Clock::Advance(double seconds) { S().advanced += seconds; }

void Clock::Reset() { S() = State{}; }

}  // namespace tk
