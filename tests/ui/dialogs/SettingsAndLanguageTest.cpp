// The stored choices of the settings and language dialogs: the first language from the device,
// written once; each switch's key written, shown and read back at the next start; low effects;
// the settings button's guards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/ui/dialogs/DialogTestScene.h"
#include "state/GameSettings.h"
#include "ui/LanguagePanel.h"
#include "ui/SettingPanel.h"
#include "ui/Vibration.h"

namespace {

// Sets LC_ALL for one test and puts the old value back.
struct Locale {
  // Empty when LC_ALL was not set at all. The destructor needs that difference, as a variable set
  // to "" is not the same as a missing one.
  std::optional<std::string> saved;
  explicit Locale(const char* value) {
    // Copies the text at once, because the pointer from getenv may no longer hold after the setenv
    // below.
    if (const char* v = std::getenv("LC_ALL")) saved = v;
    setenv("LC_ALL", value, 1);
  }
  ~Locale() {
    if (saved) setenv("LC_ALL", saved->c_str(), 1);
    else unsetenv("LC_ALL");
  }
};

// What is stored and what is read can differ: a French device stores no language, yet the game
// reads "en".
struct FirstLanguageCase {
  const char* locale;
  const char* stored;  // nullptr: nothing stored
  const char* reads;
};

class FirstLanguage : public DialogTestScene, public ::testing::WithParamInterface<FirstLanguageCase> {};

TEST_P(FirstLanguage, FirstStartTakesTheDeviceLanguageOnce) {
  const FirstLanguageCase c = GetParam();
  // With an empty store the Restart below counts as a first start, with neither Language nor
  // FirstLang present.
  store->DeleteAll();
  {
    // The device locale matters only while the dialogs are built, so it is put back before the
    // checks.
    Locale locale(c.locale);
    Restart();
  }
  if (c.stored) EXPECT_EQ(store->GetString("Language", "?"), c.stored);
  else EXPECT_FALSE(store->HasKey("Language"));
  // Written in the French case too, where no language is stored. It marks the first start as done,
  // whatever the device offered.
  EXPECT_EQ(store->GetInt("FirstLang", 0), 1);
  EXPECT_EQ(LanguagePanel::Instance->currentLang, c.reads);
  EXPECT_EQ(texts->CurrentLanguage(), c.reads);
  EXPECT_EQ(GameSettings::CurrentLanguage(), c.reads);

  // A later start on a device in another language changes nothing.
  Locale other(std::string(c.locale).starts_with("ko") ? "vi_VN.UTF-8" : "ko_KR.UTF-8");
  // The second start always meets a different locale: Vietnamese after a Korean first start,
  // Korean after the others. The French case is the strictest, since it has no stored language and
  // must still not pick up "kr".
  Restart();
  if (c.stored) EXPECT_EQ(store->GetString("Language", "?"), c.stored);
  else EXPECT_FALSE(store->HasKey("Language"));
  EXPECT_EQ(LanguagePanel::Instance->currentLang, c.reads);
}

// The Korean locale "ko" becomes the game's code "kr", and the plain "C" locale is stored as
// English. Only French goes unstored.
INSTANTIATE_TEST_SUITE_P(Devices, FirstLanguage,
                         ::testing::Values(FirstLanguageCase{"ko_KR.UTF-8", "kr", "kr"},
                                           FirstLanguageCase{"vi_VN.UTF-8", "vi", "vi"},
                                           FirstLanguageCase{"en_GB.UTF-8", "en", "en"},
                                           FirstLanguageCase{"fr_FR.UTF-8", nullptr, "en"},
                                           FirstLanguageCase{"C", "en", "en"}));

TEST_F(DialogTestScene, ChoosingALanguageStoresSwitchesAndRelabels) {
  LanguagePanel* lang = LanguagePanel::Instance;
  ASSERT_TRUE(lang);
  SettingPanel::Instance->SetUp();
  Click("SettingPanel", "Box/Language");  // the language line opens the language dialog
  Frames(2);
  ASSERT_TRUE(Active("LanguagePanel"));
  Click("LanguagePanel", "Box/Languages/Korean");
  EXPECT_EQ(store->GetString("Language", "?"), "kr");
  EXPECT_EQ(texts->CurrentLanguage(), "kr");
  EXPECT_EQ(lang->dict["kr"]->color, lang->pickC);
  EXPECT_EQ(lang->dict["en"]->color, lang->defC);
  EXPECT_EQ(SettingPanel::Instance->langText->text, "KR");
  // rfind with position 0 can match only at the start, so this tests the Korean prefix and leaves
  // the version number after it open.
  EXPECT_EQ(SettingPanel::Instance->version->text.rfind("버전 ", 0), 0u) << SettingPanel::Instance->version->text;
  // The settings title follows the language switch.
  auto* title = Element("SettingPanel", "Box/Title")->GetComponent<tk::Text>();
  EXPECT_EQ(title->text, "설정");

  lang->Select("de");  // unknown: nothing changes
  EXPECT_EQ(store->GetString("Language", "?"), "kr");
  EXPECT_EQ(texts->CurrentLanguage(), "kr");
  errors.clear();  // the refusal is logged as an error on purpose
}

// Row and key are given separately because they do not follow one pattern: "Music" writes
// "MusicOn", but "Random" writes "RandomLevel".
struct SwitchCase {
  const char* row;  // the button under Box/Switches
  const char* key;
};

class SettingSwitch : public DialogTestScene, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingSwitch, WritesItsKeyShowsItsIconAndReadsBackAtTheNextStart) {
  const SwitchCase c = GetParam();
  int changes = 0;
  // Counts the announcements, so that one press can be shown to announce exactly one change.
  tk::Connection counted = GameSettings::changed.Connect([&] { ++changes; });
  SettingPanel::Instance->SetUp();
  Frames(1);
  const std::string row = std::string("Box/Switches/") + c.row;
  EXPECT_TRUE(Element("SettingPanel", row + "/On")->activeSelf());
  Click("SettingPanel", row);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(store->GetInt(c.key, -1), 0);
  EXPECT_FALSE(Element("SettingPanel", row + "/On")->activeSelf());
  EXPECT_TRUE(Element("SettingPanel", row + "/Off")->activeSelf());
  EXPECT_EQ(changes, 1);

  Restart();  // read back: the icon shows off
  EXPECT_TRUE(Element("SettingPanel", row + "/Off")->activeSelf());
  EXPECT_FALSE(Element("SettingPanel", row + "/On")->activeSelf());
  // The dialogs were built anew, so the dialog is opened again through the current Instance before
  // its switch is pressed.
  SettingPanel::Instance->SetUp();
  Frames(1);
  Click("SettingPanel", row);
  EXPECT_EQ(store->GetInt(c.key, -1), 1);
  EXPECT_TRUE(Element("SettingPanel", row + "/On")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingSwitch,
                         ::testing::Values(SwitchCase{"Music", "MusicOn"}, SwitchCase{"Sound", "SoundOn"},
                                           SwitchCase{"Vibration", "Vibration"}, SwitchCase{"Random", "RandomLevel"}));

TEST_F(DialogTestScene, SoundAndRandomSwitchesDriveTheirLiveFlags) {
  SettingPanel::Instance->SetUp();
  Click("SettingPanel", "Box/Switches/Sound");
  EXPECT_FALSE(SettingPanel::isSFXEnabled);
  Click("SettingPanel", "Box/Switches/Random");
  EXPECT_FALSE(GameSettings::IsRandomLevelOn());
  Click("SettingPanel", "Box/Switches/Sound");
  EXPECT_TRUE(SettingPanel::isSFXEnabled);
  // The presses above left the sound on, so 0 is written directly. Random was switched off by its
  // press, and the restart has to read that back from the store.
  store->SetInt("SoundOn", 0);
  Restart();
  EXPECT_FALSE(SettingPanel::isSFXEnabled);
  EXPECT_FALSE(SettingPanel::Instance->isRandom);
  // The flag is static and outlives this scene; left off, it would carry over into later tests.
  SettingPanel::isSFXEnabled = true;
}

TEST_F(DialogTestScene, LowEffectsHalveTheResolutionAndTogglingTwiceRestoresIt) {
  std::vector<std::pair<int, int>> sizes;
  auto saved = SettingPanel::setResolution;
  // Records the requested sizes and leaves the real resolution alone. The lambda refers to the
  // local vector, so it cannot stay installed after the test.
  SettingPanel::setResolution = [&](int w, int h, bool, int) { sizes.push_back({w, h}); };
  SettingPanel* s = SettingPanel::Instance;
  store->SetInt("LowSettings", 1);
  Restart();
  // Restart builds a new dialog, so the pointer taken before it is replaced.
  s = SettingPanel::Instance;
  EXPECT_FALSE(s->isLowSettings);  // false at every start
  s->SetUp();
  Click("SettingPanel", "Box/Switches/LowEffects");  // stored 1: back to full
  Click("SettingPanel", "Box/Switches/LowEffects");
  Click("SettingPanel", "Box/Switches/LowEffects");
  // Starting from a stored 1, the three presses ask for full, half and full size, and the last one
  // leaves 0 in the store.
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0], std::make_pair(s->w, s->h));
  EXPECT_EQ(sizes[1], std::make_pair(s->w / 2, s->h / 2));
  EXPECT_EQ(sizes[2], std::make_pair(s->w, s->h));
  EXPECT_EQ(store->GetInt("LowSettings", -1), 0);
  EXPECT_FALSE(GameSettings::IsLowSettings());
  SettingPanel::setResolution = saved;
}

TEST_F(DialogTestScene, SettingsButtonWaitsForAnEndedLevelAndABusyHome) {
  Play(1);
  // The two guards are tried one at a time, each cleared before the next, so every refusal has a
  // single cause.
  gc->isLevelDone = true;
  SettingPanel::Instance->SetUp();
  EXPECT_FALSE(Active("SettingPanel"));
  gc->isLevelDone = false;
  home->isStarted = true;
  SettingPanel::Instance->SetUp();
  EXPECT_FALSE(Active("SettingPanel"));
  home->isStarted = false;
  gc->canDrawPin = true;
  SettingPanel::Instance->SetUp();
  EXPECT_TRUE(Active("SettingPanel"));
  EXPECT_FALSE(gc->canDrawPin);
  // Set while the dialog is open, so that the check at the end shows that closing clears it.
  home->isStarted = true;
  Click("SettingPanel", "Box/Close");
  Frames(30);
  EXPECT_FALSE(Active("SettingPanel"));
  EXPECT_TRUE(gc->canDrawPin);
  EXPECT_FALSE(home->isStarted);
}

TEST_F(DialogTestScene, VibrationHonoursItsSetting) {
  // The count is shared by the whole program, so it starts from zero here. Only the first call
  // adds to it; the second finds the setting at 0.
  Vibration::ResetCount();
  Vibration::Vibrate();
  store->SetInt("Vibration", 0);
  Vibration::Vibrate();
  EXPECT_EQ(Vibration::Count(), 1);
}

}  // namespace
