// The two ways saved dates are written as text, in one fixed culture (US style, whatever the
// machine's locale), and read back:
//   general form     "M/d/yyyy h:mm:ss AM|PM"   e.g. "12/23/2026 8:05:09 PM"
//   short-date form  "M/d/yyyy"                 e.g. "12/23/2026" (the time reads as midnight)
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

class DateText {
 public:
  // Formatting a valid date-time; years are written with four digits (0001..9999).
  static std::string General(const tk::DateTime& time);
  static std::string ShortDate(const tk::DateTime& time);
  // Strict parses: the exact shape above, real calendar dates, nothing before or after.
  static std::optional<tk::DateTime> ParseGeneral(std::string_view text);
  static std::optional<tk::DateTime> ParseShortDate(std::string_view text);
  // Either form (a saved date is read the same whichever form wrote it).
  static std::optional<tk::DateTime> Parse(std::string_view text);
};
