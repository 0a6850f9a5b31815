// The services settings file: values read, and every kind of broken file reported with the file
// and the field while the defaults stay in use.
#include <gtest/gtest.h>

#include "services/ServicesSettings.h"
#include "tests/services/ServicesFixture.h"

namespace tk::test {
namespace {

TEST(ServicesSettingsParse, ReadsEveryField) {
  std::vector<Error> errors;
  // Errors are collected through the last argument while the settings come back as the return
  // value, so a caller has usable settings either way.
  auto s = ServicesSettings::Parse(
      R"({"adFill": "flaky", "rewardedSeconds": 3, "interstitialSkipSeconds": 1.5, "network": "offline",
          "shareLink": "https://a.example/x", "storeLinks": ["https://b.example/y"]})",
      "services.json", errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(s.adFill, AdFill::Flaky);
  EXPECT_EQ(s.rewardedSeconds, 3);
  // 1.5 has an exact binary form, so comparing the float for equality is sound.
  EXPECT_EQ(s.interstitialSkipSeconds, 1.5f);
  EXPECT_FALSE(s.online);
  EXPECT_EQ(s.shareLink, "https://a.example/x");
  EXPECT_EQ(s.storeLinks, std::vector<std::string>{"https://b.example/y"});
}

TEST(ServicesSettingsParse, ABrokenFieldIsNamedAndKeepsItsDefault) {
  const ServicesSettings defaults;
  // Each pair is a one-field object and the field its error must name. The last key differs from
  // adFill only in case, so a misspelled key is reported rather than skipped.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"adFill": "sometimes"})", "adFill"},
      {R"({"rewardedSeconds": "five"})", "rewardedSeconds"},
      {R"({"rewardedSeconds": -1})", "rewardedSeconds"},
      {R"({"network": true})", "network"},
      {R"({"shareLink": "http://plain.example"})", "shareLink"},
      {R"({"storeLinks": ["https://ok.example", "ftp://x"]})", "storeLinks[1]"},
      {R"({"adfill": "never"})", "adfill"},
  };
  for (auto [text, field] : cases) {
    std::vector<Error> errors;
    // Adding 1 to the text skips its opening brace, which merges the bad field into an object with
    // a good one: the first case becomes {"interstitialSkipSeconds": 3, "adFill": "sometimes"}.
    auto s = ServicesSettings::Parse(std::string(R"({"interstitialSkipSeconds": 3, )") + (text + 1), "data/services.json", errors);
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].file, "data/services.json");
    EXPECT_EQ(errors[0].field, field) << text;
    EXPECT_EQ(s.interstitialSkipSeconds, 3) << "the good field is kept: " << text;
    EXPECT_EQ(s.adFill, defaults.adFill);
    EXPECT_EQ(s.rewardedSeconds, defaults.rewardedSeconds);
    EXPECT_EQ(s.online, defaults.online);
    EXPECT_EQ(s.shareLink, defaults.shareLink);
    // In the storeLinks case the first link is valid, yet one bad entry drops the whole list back
    // to the default.
    EXPECT_EQ(s.storeLinks, defaults.storeLinks);
  }
}

TEST(ServicesSettingsParse, MalformedJsonNamesTheFileAndGivesTheDefaults) {
  // A cut-off object, valid JSON whose top level is an array, and empty text each count as one
  // error for the whole file.
  for (const char* text : {"{\"adFill\": ", "[1, 2]", ""}) {
    std::vector<Error> errors;
    auto s = ServicesSettings::Parse(text, "services.json", errors);
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].file, "services.json");
    EXPECT_EQ(s.adFill, AdFill::Always);
    EXPECT_TRUE(s.online);
  }
}

using ServicesSettingsFile = ServicesFixture;

TEST_F(ServicesSettingsFile, MasterControlUsesDefaultsForABrokenFileAndTheDefaultsWhenMissing) {
  std::vector<Error> errors;
  auto missing = ServicesSettings::Load(folder / "none.json", &errors);
  // A missing file is not an error, and the list being empty here means the single error counted
  // below comes from the broken file.
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(missing.adFill, AdFill::Always);

  WriteSettings(R"({"adFill": 3})");
  auto broken = ServicesSettings::Load(folder / ServicesSettings::kFileName, &errors);
  ASSERT_EQ(errors.size(), 1u);
  // Load reports the full path it opened, whereas Parse reports whatever name it was handed.
  EXPECT_EQ(errors[0].file, (folder / ServicesSettings::kFileName).string());
  EXPECT_EQ(errors[0].field, "adFill");

  Build();  // the game still runs, with an ad that fills
  EXPECT_EQ(ads->fill, AdFill::Always);
}

}  // namespace
}  // namespace tk::test
