/*
 * Writes date-times as fixed US-style text and reads them back with a small hand-written cursor,
 * so the locale plays no part. The parsers check the shape piece by piece and leave the calendar
 * check to IsValid at the end.
 */
#include "state/DateText.h"

#include <cstdio>

namespace {
// A small cursor over the text; every read refuses what does not match.
struct Reader {
  std::string_view text;
  size_t pos = 0;

  bool AtEnd() const { return pos == text.size(); }
  bool Char(char c) {
    // On a mismatch the position stays put, which lets ParseGeneral try 'A' and then 'P' at the
    // same place.
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
  }
  // Between minDigits and maxDigits decimal digits.
  bool Number(int minDigits, int maxDigits, int& out) {
    int n = 0, value = 0;
    // Stops at maxDigits even if more digits follow: "123/" read with a maximum of 2 gives 12, and
    // the next Char('/') then fails on the 3.
    while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + (text[pos] - '0');
      ++pos;
      ++n;
    }
    out = value;
    return n >= minDigits;
  }
};

bool ReadDate(Reader& r, tk::DateTime& t) {
  return r.Number(1, 2, t.month) && r.Char('/') && r.Number(1, 2, t.day) && r.Char('/') && r.Number(4, 4, t.year);
}
}  // namespace

std::string DateText::General(const tk::DateTime& time) {
  // Hours 0 and 12 both show as 12, and 20 shows as 8.
  const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", time.month, time.day, time.year, hour12,
                time.minute, time.second, time.hour < 12 ? "AM" : "PM");
  return buf;
}

std::string DateText::ShortDate(const tk::DateTime& time) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d", time.month, time.day, time.year);
  return buf;
}

std::optional<tk::DateTime> DateText::ParseGeneral(std::string_view text) {
  Reader r{text};
  tk::DateTime t;
  int hour12 = 0;
  if (!ReadDate(r, t) || !r.Char(' ') || !r.Number(1, 2, hour12) || !r.Char(':') || !r.Number(2, 2, t.minute) ||
      !r.Char(':') || !r.Number(2, 2, t.second) || !r.Char(' '))
    return std::nullopt;
  bool pm;
  if (r.Char('A'))
    pm = false;
  else if (r.Char('P'))
    pm = true;
  else
    return std::nullopt;
  // The hour is checked before the conversion below, because 13 % 12 would otherwise pass as 1.
  if (!r.Char('M') || !r.AtEnd() || hour12 < 1 || hour12 > 12) return std::nullopt;
  // 12 AM becomes 0, 12 PM becomes 12 and 8 PM becomes 20.
  t.hour = hour12 % 12 + (pm ? 12 : 0);
  if (!t.IsValid()) return std::nullopt;
  return t;
}

std::optional<tk::DateTime> DateText::ParseShortDate(std::string_view text) {
  Reader r{text};
  tk::DateTime t;
  if (!ReadDate(r, t) || !r.AtEnd() || !t.IsValid()) return std::nullopt;
  return t;
}

std::optional<tk::DateTime> DateText::Parse(std::string_view text) {
  // A short date fails the general form at the missing space, then is read again from its start.
  if (auto t = ParseGeneral(text)) return t;
  return ParseShortDate(text);
}
