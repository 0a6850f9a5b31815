/*
 * Converts between calendar dates and counts of days or seconds, which turns adding, comparing and
 * finding the weekday into integer arithmetic. ToSeconds and FromSeconds are inverses for valid
 * dates. The two day-count helpers beneath them count from 1970-01-01, while the public seconds
 * count from 0001-01-01. The conversions do not check their input; ParseIso does, through IsValid.
 */
#include "platform/core/DateTime.h"

#include <cstdio>

namespace tk {
namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end and month lengths need no leap
  // case: January 2024 belongs to 2023.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(int64_t(yoe) + era * 400 + (m <= 2));
}
const int64_t kEpochOffsetDays = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

int64_t DateTime::ToSeconds() const {
  int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day)) + kEpochOffsetDays;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t s) {
  // Rounds down rather than towards zero, so the rest stays in 0..86399: s = -1 gives day -1 and
  // rem 86399, which is 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rem = s - days * 86400;
  DateTime t;
  CivilFromDays(days - kEpochOffsetDays, t.year, t.month, t.day);
  t.hour = int(rem / 3600);
  t.minute = int(rem / 60 % 60);
  t.second = int(rem % 60);
  return t;
}

int DateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));  // 1970-01-01 was a Thursday
  // Adding 7 lifts a negative remainder: day -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
  return int(((days % 7) + 7 + 4) % 7);
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60;
}

std::string DateTime::ToIso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  DateTime t;
  char tail = 0;
  std::string s(text);
  // The %c must find nothing: a seventh item means trailing text. The length check also rejects
  // unpadded fields, as in 2024-1-5T10:00:00.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &tail) != 6 || s.size() != 19)
    return std::nullopt;
  if (!t.IsValid()) return std::nullopt;
  return t;
}

}  // namespace tk
