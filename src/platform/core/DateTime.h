// A local civil date and time, second resolution, with no time zone: what the game stores and
// compares (gift days, spin times). Arithmetic goes through seconds since 0001-01-01.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // Whole seconds since 0001-01-01 00:00:00.
  int64_t ToSeconds() const;
  static DateTime FromSeconds(int64_t seconds);
  DateTime AddSeconds(int64_t s) const { return FromSeconds(ToSeconds() + s); }
  DateTime AddDays(int days) const { return AddSeconds(int64_t(days) * 86400); }
  DateTime Date() const { return {year, month, day, 0, 0, 0}; }
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  bool IsValid() const;

  // "YYYY-MM-DDTHH:MM:SS" (the --now flag and logs).
  std::string ToIso() const;
  static std::optional<DateTime> ParseIso(std::string_view text);

  auto operator<=>(const DateTime& o) const { return ToSeconds() <=> o.ToSeconds(); }
  bool operator==(const DateTime& o) const { return ToSeconds() == o.ToSeconds(); }
};

// Seconds between two date-times (b - a).
inline int64_t SecondsBetween(const DateTime& a, const DateTime& b) { return b.ToSeconds() - a.ToSeconds(); }

}  // namespace tk
