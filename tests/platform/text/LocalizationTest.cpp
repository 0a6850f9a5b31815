/*
 * Checks how texts are looked up by key, what happens when a language is switched, and how faulty
 * tables are reported. The fixture loads two small tables from literals, English and Korean, so
 * each lookup has a known answer; later tests load the shipped tables or build their own. A lookup
 * goes from the current language to English and then to the key itself, and several checks use
 * that last step to tell a missing text from a present one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/text/Localization.h"

using tk::Localization;

namespace {
// Captures warnings and errors of the "text" module.
class LogCapture {
 public:
  // Keeps only warnings and errors of the module "text", so that lines from other modules cannot
  // upset the exact count one test makes.
  LogCapture() {
    old_ = tk::Log::SetSink([this](tk::LogLevel level, std::string_view module, std::string_view text) {
      if (module == "text" && level >= tk::LogLevel::Warn) lines.emplace_back(text);
    });
  }
  // Puts the earlier sink back while lines still exists, so the sink never writes into a destroyed
  // vector.
  ~LogCapture() { tk::Log::SetSink(std::move(old_)); }
  std::vector<std::string> lines;

 private:
  tk::Log::Sink old_;
};

class LocalizationTest : public ::testing::Test {
 protected:
  // The tables mix nested groups, flat keys containing a slash and a key with a leading slash, and
  // EnOnly is left out of the Korean table on purpose. If a load fails here, the test body is
  // skipped.
  void SetUp() override {
    ASSERT_TRUE(loc.LoadTable("en", R"({"Common": {"LevelText": "Level", "Mode3": "Tower",
        "Deep": {"Er": "deep"}}, "Flat/Only": "flat", "/Slashed": "slashed", "EnOnly": "english"})", "en.json").ok());
    ASSERT_TRUE(loc.LoadTable("kr", R"({"Common": {"LevelText": "레벨"}, "Common/Mode3": "타워"})", "kr.json").ok());
  }
  // Declared before loc, so it is built first and destroyed last and sees whatever loc logs during
  // its whole life.
  LogCapture log;
  Localization loc;
};
}  // namespace

TEST_F(LocalizationTest, LooksUpNestedAndFlatKeysWithOrWithoutLeadingSlash) {
  struct Case { const char* key; const char* text; };
  const Case cases[] = {{"/Common/LevelText", "Level"}, {"Common/LevelText", "Level"},
                        {"Common/Mode3", "Tower"},     {"/Common/Deep/Er", "deep"},
                        {"Flat/Only", "flat"},         {"Slashed", "slashed"}, {"/Slashed", "slashed"}};
  for (const auto& c : cases) EXPECT_EQ(loc.Get(c.key), c.text) << c.key;
  // No language has been set yet, so this is the one a new object starts with.
  EXPECT_EQ(loc.CurrentLanguage(), "en");
  ASSERT_TRUE(loc.SetLanguage("kr").ok());
  EXPECT_EQ(loc.Get("/Common/LevelText"), "레벨");
  EXPECT_EQ(loc.Get("Common/Mode3"), "타워");  // flat key in one table, nested in the other
}

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheKeyLoggingEachMissOnce) {
  ASSERT_TRUE(loc.SetLanguage("kr").ok());
  EXPECT_EQ(loc.Get("/EnOnly"), "english");
  EXPECT_EQ(loc.Get("EnOnly"), "english");
  // The returned key keeps the slash it was asked with, yet both spellings count as one miss. The
  // four lookups here are two for EnOnly and two for Nothing, which makes two log lines.
  EXPECT_EQ(loc.Get("/Common/Nothing"), "/Common/Nothing");
  EXPECT_EQ(loc.Get("Common/Nothing"), "Common/Nothing");
  EXPECT_EQ(log.lines.size(), 2u);  // one line per missing key, however often it is asked for
  EXPECT_EQ(loc.Get("Common"), "Common");  // a group is not a text
}

TEST_F(LocalizationTest, SwitchNotifiesInOrderAndSurvivesUnsubscribeDuringNotify) {
  std::vector<std::string> calls;
  tk::Connection second, late;
  tk::Connection first = loc.Connect([&] { calls.push_back("first:" + loc.CurrentLanguage()); });
  // Declared before it is assigned, so that the callback can refer to the connection that holds
  // it.
  tk::Connection self;
  self = loc.Connect([&] {
    calls.push_back("self");
    self.Disconnect();    // ends itself...
    second.Disconnect();  // ...and a later one, which must not run this round
    late = loc.Connect([&] { calls.push_back("late"); });  // waits for the next switch
  });
  second = loc.Connect([&] { calls.push_back("second"); });
  tk::Connection last = loc.Connect([&] { calls.push_back("last"); });

  ASSERT_TRUE(loc.SetLanguage("kr").ok());
  // The entry "first:kr" shows that the language has already changed when callbacks run. They run
  // in the order they were connected; second was cut off before its turn, and late was added
  // during the round, so neither appears.
  EXPECT_EQ(calls, (std::vector<std::string>{"first:kr", "self", "last"}));
  calls.clear();
  ASSERT_TRUE(loc.SetLanguage("kr").ok());  // no change, no notification
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(loc.SetLanguage("en").ok());
  // Only first, last and late are still connected, and late comes at the end because it was
  // connected after last.
  EXPECT_EQ(calls, (std::vector<std::string>{"first:en", "last", "late"}));
}

TEST_F(LocalizationTest, UnknownLanguageChangesNothing) {
  int notified = 0;
  tk::Connection counted = loc.Connect([&] { ++notified; });
  auto status = loc.SetLanguage("xx");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().message.find("xx"), std::string::npos);
  EXPECT_EQ(loc.CurrentLanguage(), "en");
  EXPECT_EQ(notified, 0);
}

TEST_F(LocalizationTest, BrokenTablesNameFileAndKeyAndKeepTheGoodEntries) {
  // Each table pairs a usable entry with one fault, and field is the path the error must name. A
  // flat "Common/X" and a nested X in Common meet at the same path, so the pair is reported as a
  // clash; an empty name is reported under its group.
  struct Case { const char* json; const char* field; };
  const Case cases[] = {
      {R"({"Good": "ok", "Common": {"LevelText": 5}})", "Common/LevelText"},
      {R"({"Common": {"List": ["a"]}, "Good": "ok"})", "Common/List"},
      {R"({"Good": "ok", "A": {"B": {"C": null}}})", "A/B/C"},
      {R"({"Good": "ok", "Common/X": "1", "Common": {"X": "2"}})", "Common/X"},
      {R"({"Good": "ok", "Common": {"": "empty"}})", "Common"},
  };
  for (const auto& c : cases) {
    auto status = loc.LoadTable("vi", c.json, "texts/vi.json");
    ASSERT_FALSE(status.ok()) << c.json;
    EXPECT_EQ(status.error().file, "texts/vi.json");
    EXPECT_EQ(status.error().field, c.field) << c.json;
    // The load returned an error, but the language can still be chosen and its good entry read: a
    // fault costs the entry and not the table.
    ASSERT_TRUE(loc.SetLanguage("vi").ok());
    EXPECT_EQ(loc.Get("Good"), "ok") << c.json;
    // Goes back to English so that the next round loads its table while another language is
    // current.
    ASSERT_TRUE(loc.SetLanguage("en").ok());
  }
  // Text that is not JSON at all, or not an object: the error names the file; old tables stay.
  for (const char* bad : {"{\"Common\": ", "[1, 2]", "\xff\xfe"}) {
    // The inputs are a cut-off object, an array where an object is required, and bytes that are
    // not valid UTF-8.
    auto status = loc.LoadTable("kr", bad, "texts/kr.json");
    ASSERT_FALSE(status.ok()) << bad;
    EXPECT_EQ(status.error().file, "texts/kr.json");
  }
  EXPECT_EQ(loc.Get("/Common/LevelText"), "Level");
}

TEST(LocalizationShipped, LoadsTheShippedTablesAndTheirFonts) {
  Localization loc;
  ASSERT_TRUE(loc.LoadAll().ok());
  struct Case { const char* code; const char* level; const char* font; };
  const Case cases[] = {{"en", "Level", "DejaVuSans.ttf"}, {"kr", "레벨", "NanumGothic.ttf"},
                        {"vi", "Màn", "DejaVuSans.ttf"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(loc.SetLanguage(c.code).ok()) << c.code;
    EXPECT_EQ(loc.Get("/Common/LevelText"), c.level);
    auto font = loc.DefaultFont();
    // Fatal, because the checks below index both elements.
    ASSERT_EQ(font.regular.size(), 2u);
    ASSERT_EQ(font.bold.size(), 2u);
    // The slash before the name makes the whole file name match, not merely its ending.
    EXPECT_TRUE(font.regular[0].ends_with(std::string("/") + c.font)) << font.regular[0];
    EXPECT_NE(font.regular[0], font.regular[1]);  // the other font is the glyph fallback
    // A missing text comes back as its key, so a result that differs from the key proves that a
    // text exists for Mode0 to Mode6, in this language or in English.
    for (int i = 0; i < 7; ++i)
      EXPECT_NE(loc.Get("Common/Mode" + std::to_string(i)), "Common/Mode" + std::to_string(i)) << c.code;
  }
}

TEST(LocalizationShipped, InstanceAndDeviceLanguageCodes) {
  EXPECT_EQ(Localization::Instance(), nullptr);
  {
    Localization first, second;
    // The first object built becomes the instance and a second does not replace it. Locals are
    // destroyed in reverse order, so second goes first and the instance is cleared when first
    // ends.
    EXPECT_EQ(Localization::Instance(), &first);
  }
  EXPECT_EQ(Localization::Instance(), nullptr);
  // The device reports "ko" while the table is named "kr", so the code is mapped; a language
  // without a table gives "en".
  EXPECT_EQ(Localization::CodeForDeviceLanguage("ko"), "kr");
  EXPECT_EQ(Localization::CodeForDeviceLanguage("vi"), "vi");
  EXPECT_EQ(Localization::CodeForDeviceLanguage("fr"), "en");
}

TEST(LocalizationCounted, UsesTheSingularOnlyForOneAndOnlyInALanguageThatHasIt) {
  Localization loc;
  ASSERT_TRUE(loc.LoadTable("en", R"({"Boss": "Defeat {0} bosses", "Boss_One": "Defeat {0} boss"})", "en.json"));
  ASSERT_TRUE(loc.LoadTable("kr", R"({"Boss": "보스 {0}마리 처치"})", "kr.json"));
  // A count of 1 picks the key with "_One" added. The {0} is still in the result, so the caller
  // has to fill in the number.
  EXPECT_EQ(loc.GetCounted("/Boss", 1), "Defeat {0} boss");
  for (long long n : {0LL, 2LL, 11LL, -1LL}) EXPECT_EQ(loc.GetCounted("Boss", n), "Defeat {0} bosses") << n;
  ASSERT_TRUE(loc.SetLanguage("kr"));
  // An ordinary lookup of "Boss_One" would fall back to English here; the Korean base text must
  // win over that singular.
  EXPECT_EQ(loc.GetCounted("Boss", 1), "보스 {0}마리 처치");  // not English's singular
}
