/*
 * Checks that DateText turns a DateTime into month/day/year text and back without loss. The
 * round-trip tests compare the exact text first, then parse it and compare the result in ISO form.
 * The refusal test feeds near misses, because parsing holds to one strict spelling and gives an
 * empty result instead of a best guess. The last test changes the process-wide C locale and puts
 * it back, so that tests after it are unaffected.
 */
#include "state/DateText.h"

#include <gtest/gtest.h>

#include <clocale>

using tk::DateTime;

TEST(DateText, GeneralFormRoundTrips) {
  struct Case { DateTime time; const char* text; };
  // Hours 0 and 12 are both written as 12 and told apart by AM or PM: 0:59:59 gives 12:59:59 AM,
  // and 13:00 gives 1:00:00 PM. Month, day and hour carry no leading zero, but the year is padded
  // to four digits, so 5 gives 0005.
  const Case cases[] = {
      {{2026, 12, 23, 20, 5, 9}, "12/23/2026 8:05:09 PM"},
      {{2026, 1, 2, 0, 0, 0}, "1/2/2026 12:00:00 AM"},     // midnight
      {{2026, 1, 2, 12, 0, 0}, "1/2/2026 12:00:00 PM"},    // noon
      {{2026, 1, 2, 0, 59, 59}, "1/2/2026 12:59:59 AM"},
      {{2026, 1, 2, 11, 59, 59}, "1/2/2026 11:59:59 AM"},
      {{2026, 1, 2, 13, 0, 0}, "1/2/2026 1:00:00 PM"},
      {{2024, 2, 29, 23, 59, 59}, "2/29/2024 11:59:59 PM"},  // leap day
      {{5, 3, 4, 6, 7, 8}, "3/4/0005 6:07:08 AM"},
      {{9999, 12, 31, 23, 59, 59}, "12/31/9999 11:59:59 PM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateText::General(c.time), c.text);
    auto back = DateText::ParseGeneral(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->ToIso(), c.time.ToIso()) << c.text;
  }
}

TEST(DateText, ShortDateFormRoundTripsAsMidnight) {
  EXPECT_EQ(DateText::ShortDate({2026, 7, 4, 15, 30, 0}), "7/4/2026");
  EXPECT_EQ(DateText::ShortDate({2026, 11, 30, 0, 0, 0}), "11/30/2026");
  auto back = DateText::ParseShortDate("7/4/2026");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToIso(), "2026-07-04T00:00:00");
  // Either form is accepted where a saved date is read.
  EXPECT_EQ(DateText::Parse("7/4/2026")->ToIso(), "2026-07-04T00:00:00");
  EXPECT_EQ(DateText::Parse("7/4/2026 3:30:00 PM")->ToIso(), "2026-07-04T15:30:00");
}

TEST(DateText, RefusesGarbage) {
  const char* general[] = {
      "", "garbage", "12/23/2026", "12/23/2026 8:05:09", "12/23/2026 8:05:09 pm", "12/23/2026 20:05:09 PM",
      "12/23/2026 0:05:09 AM", "12/23/2026 8:5:09 PM", "12/23/2026 8:05:09 PM ", " 12/23/2026 8:05:09 PM",
      "13/1/2026 1:00:00 AM", "2/30/2026 1:00:00 AM", "2/29/2025 1:00:00 AM", "12/23/26 8:05:09 PM",
      "12/23/2026 8:60:00 PM", "12/23/2026 8:05:60 PM", "12-23-2026 8:05:09 PM", "23.12.2026 20:05:09",
      "2026-12-23T20:05:09", "12/23/2026 8:05:09 XM", "12/23/2026  8:05:09 PM", "123/1/2026 1:00:00 AM"};
  // The quotes in the message make a leading or trailing space visible.
  for (const char* text : general) EXPECT_FALSE(DateText::ParseGeneral(text)) << '"' << text << '"';
  const char* shortDates[] = {"", "7/4", "7/4/26", "0/4/2026", "7/0/2026", "7/32/2026", "7/4/2026x",
                              "7/4/2026 1:00:00 AM", "7//2026", "/4/2026"};
  for (const char* text : shortDates) EXPECT_FALSE(DateText::ParseShortDate(text)) << '"' << text << '"';
  EXPECT_FALSE(DateText::Parse("not a date"));
}

TEST(DateText, IgnoresTheMachineLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // A later setlocale call may overwrite the string behind the returned pointer, so the name is
  // copied before the loop changes the locale.
  const std::string saved = previous ? previous : "C";
  // Any installed locale with other conventions; the test still checks the C locale otherwise.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"})
    if (std::setlocale(LC_ALL, name)) break;
  EXPECT_EQ(DateText::General({2026, 12, 23, 20, 5, 9}), "12/23/2026 8:05:09 PM");
  EXPECT_TRUE(DateText::ParseGeneral("12/23/2026 8:05:09 PM"));
  std::setlocale(LC_ALL, saved.c_str());
}
