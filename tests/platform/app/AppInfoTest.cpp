/*
 * Checks the application-wide settings: frame rate, device language, opening links, quitting and
 * the clipboard. AppInfo keeps this state in static members shared by the whole process, so the
 * fixture resets it around each test. Tests that would reach the desktop switch to headless mode
 * first, and language tests put the environment variables back through a scope guard.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app/AppInfo.h"

using tk::AppInfo;

namespace {
class AppInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { AppInfo::Reset(); }
  void TearDown() override { AppInfo::Reset(); }
};

// Sets (or clears, for nullptr) an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer getenv
  // returned. The name is kept as a bare pointer, so it must outlive the guard, as a literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was not set before is removed again rather than left empty.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};
}  // namespace

TEST_F(AppInfoTest, FrameRateDefaultsToSixtyAndRefusesNonsense) {
  EXPECT_EQ(AppInfo::TargetFrameRate(), 60);
  AppInfo::SetTargetFrameRate(30);
  EXPECT_EQ(AppInfo::TargetFrameRate(), 30);
  // Zero and negative rates are ignored and leave the last accepted rate, 30, in place rather than
  // going back to 60.
  AppInfo::SetTargetFrameRate(0);
  AppInfo::SetTargetFrameRate(-1);
  EXPECT_EQ(AppInfo::TargetFrameRate(), 30);
  EXPECT_EQ(AppInfo::Version(), TK_VERSION);
}

TEST_F(AppInfoTest, LanguageFromLocale) {
  struct Case { const char* locale; const char* lang; };
  // The language is the part before "_", "." or "@", in lower case, so "FR_fr" gives "fr". Two and
  // three letters pass, as "fil" shows; digits, longer words, an empty string and the "C" and
  // "POSIX" locales fall back to "en".
  const Case cases[] = {{"ko_KR.UTF-8", "ko"}, {"vi_VN", "vi"}, {"en_US.UTF-8", "en"}, {"C", "en"},
                        {"C.UTF-8", "en"}, {"POSIX", "en"}, {"", "en"}, {"FR_fr", "fr"},
                        {"de@euro", "de"}, {"fil_PH", "fil"}, {"12_34", "en"}, {"english", "en"}};
  for (const auto& c : cases) EXPECT_EQ(AppInfo::LanguageFromLocale(c.locale), c.lang) << c.locale;
}

TEST_F(AppInfoTest, DeviceLanguageReadsVariablesInOrder) {
  // Clearing all three makes the result independent of the machine's own locale. The guards also
  // undo the plain setenv calls below, since they restore the value saved here.
  ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", nullptr);
  EXPECT_EQ(AppInfo::DeviceLanguage(), "en");
  setenv("LANG", "vi_VN", 1);
  EXPECT_EQ(AppInfo::DeviceLanguage(), "vi");
  setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
  EXPECT_EQ(AppInfo::DeviceLanguage(), "ko");
  setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(AppInfo::DeviceLanguage(), "ko");
  // LC_ALL outranks the other two, so "C" gives "en" although LC_MESSAGES still asks for Korean.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(AppInfo::DeviceLanguage(), "en");
}

TEST_F(AppInfoTest, OpenURLAcceptsOnlyHttpsWithASaneHost) {
  // In headless mode an accepted link is recorded in OpenedURLs, which lets the test check that
  // refused ones leave no entry.
  AppInfo::SetHeadless(true);
  const char* refused[] = {"http://example.com", "javascript:alert(1)", "file:///etc/passwd",
                           "https://", "https:///path", "https://localhost/", "https://exa mple.com",
                           "https://-bad.com", "https://bad..com", "https://user@evil.com",
                           "https://example.com:99999/", "https://example.com:/", "ftp://example.com",
                           "https://example.com/\n", "  https://example.com"};
  for (const char* url : refused) EXPECT_FALSE(AppInfo::OpenURL(url)) << url;
  EXPECT_TRUE(AppInfo::OpenedURLs().empty());

  // The scheme may be in capitals, and a port in range is accepted, unlike 99999 above, which
  // exceeds the highest port, 65535.
  const char* accepted[] = {"https://play.google.com/store/apps/details?id=com.x",
                            "HTTPS://Example.com", "https://shop.example.co.kr:8443/a#b"};
  for (const char* url : accepted) EXPECT_TRUE(AppInfo::OpenURL(url)) << url;
  ASSERT_EQ(AppInfo::OpenedURLs().size(), 3u);
  EXPECT_EQ(AppInfo::OpenedURLs()[0], accepted[0]);
}

TEST_F(AppInfoTest, QuitAndClipboardHeadless) {
  AppInfo::SetHeadless(true);
  EXPECT_FALSE(AppInfo::QuitRequested());
  AppInfo::RequestQuit();
  EXPECT_TRUE(AppInfo::QuitRequested());
  EXPECT_EQ(AppInfo::ClipboardText(), "");
  // The Korean word checks that text outside ASCII comes back unchanged.
  AppInfo::SetClipboardText("https://example.com/share 레벨");
  EXPECT_EQ(AppInfo::ClipboardText(), "https://example.com/share 레벨");
}
