/*
 * Chooses, stores and applies the language of the texts. PostInit runs in a fixed order: the
 * first-start choice may write the preference, which is then read back into currentLang and handed
 * to the localization service, and last the name labels are bound. Select repeats the storing and
 * switching for a player's choice. The preference is the shared state: the highlight follows it,
 * and currentLang stands in when there is no store.
 */
#include "ui/LanguagePanel.h"

#include "state/GameSettings.h"
#include "platform/app/AppInfo.h"
#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "services/AnalyticsManager.h"
#include "state/PrefInfo.h"

namespace {
constexpr const char* kLog = "ui";
// The names' elements and their keys, in the order of kCodes.
constexpr const char* kNamePaths[3] = {"Box/Languages/English/Label", "Box/Languages/Korean/Label", "Box/Languages/Vietnamese/Label"};
// One index runs through kNamePaths, kNameKeys and kCodes in PostInit, so a language added or
// moved in one must be added or moved in all three.
constexpr const char* kNameKeys[3] = {"/Language/English", "/Language/Korean", "/Language/Vietnamese"};

void LogEvent(const std::string& name) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(name);
}
}  // namespace

TK_REGISTER_COMPONENT(LanguagePanel) {
  t.Field("texts", &LanguagePanel::texts).Field("currentLang", &LanguagePanel::currentLang);
  t.Field("first", &LanguagePanel::first).Field("defC", &LanguagePanel::defC).Field("pickC", &LanguagePanel::pickC);
  t.Op("SetUp", &LanguagePanel::SetUp).Op("UpdateSelected", &LanguagePanel::UpdateSelected);
  t.Op("Select", &LanguagePanel::Select);
}

std::string LanguagePanel::FirstLanguageFor(const std::string& deviceLanguage) {
  const std::string code = tk::Localization::CodeForDeviceLanguage(deviceLanguage);
  // An "en" answer counts only if the device itself reports "en"; for a device in "fr", an "en"
  // answer is a fallback and becomes the empty string.
  if (code != "en" || deviceLanguage == "en") return code;
  return "";  // another language: nothing stored, English by default
}

tk::Status LanguagePanel::PostInit() {
  tk::PreferenceStore* store = tk::PreferenceStore::Current();
  // 1. The first start takes the device's language, once.
  if (store && store->GetInt(PrefInfo::kFirstLang, 0) == 0) {
    const std::string device = tk::AppInfo::DeviceLanguage();
    if (std::string code = FirstLanguageFor(device); !code.empty()) store->SetString(PrefInfo::kLanguage, code);
    // Set even when no code was stored, so later starts skip the device check and keep whatever
    // the player has chosen since.
    store->SetInt(PrefInfo::kFirstLang, 1);
    tk::Log::Info(kLog, "first start on a device in \"" + device + "\"");
  }
  // 2. The saved language.
  currentLang = store ? store->GetString(PrefInfo::kLanguage, PrefInfo::kDefaultLanguage) : "en";
  if (tk::Localization* loc = tk::Localization::Instance())
    if (auto s = loc->SetLanguage(currentLang); !s) tk::Log::Warn(kLog, s.error().ToString());
  // 3. The names.
  tk::Status status;
  texts.clear();
  dict.clear();
  for (int i = 0; i < 3; ++i) {
    tk::Ref<tk::Text> name;
    if (auto s = Bind(kNamePaths[i], name); !s) {
      // A missing label does not stop the others, and the first error is the one reported. The
      // label is left out of texts, so later entries move up one place; dict still finds each name
      // by its code.
      if (status) status = s;
      continue;
    }
    name->key = kNameKeys[i];
    name->Refresh();
    texts.push_back(name);
    dict[kCodes[i]] = name;
  }
  Instance = this;
  GameSettings::language = currentLang;
  return status;
}

LanguagePanel::~LanguagePanel() {
  // A panel that has been replaced as Instance must not reset the run's language, which then
  // belongs to the newer one.
  if (Instance != this) return;
  Instance = nullptr;
  GameSettings::language.reset();
}

void LanguagePanel::SetUp(bool isFirst) {
  first = isFirst;
  UpdateSelected();
  if (!first) LogEvent("Panel_LanguageOpen");
  Show();
}

void LanguagePanel::UpdateSelected() {
  tk::PreferenceStore* store = tk::PreferenceStore::Current();
  const std::string saved = store ? store->GetString(PrefInfo::kLanguage, PrefInfo::kDefaultLanguage) : currentLang;
  for (auto& [code, name] : dict)
    if (name) name->color = code == saved ? pickC : defC;
}

void LanguagePanel::Select(std::string key) {
  if (key != "en" && key != "kr" && key != "vi") {
    tk::Log::Error(kLog, "LanguagePanel.Select: unknown language \"" + key + "\"");
    return;
  }
  currentLang = key;
  if (Instance == this) GameSettings::language = key;
  if (tk::PreferenceStore* store = tk::PreferenceStore::Current()) store->SetString(PrefInfo::kLanguage, key);
  if (tk::Localization* loc = tk::Localization::Instance())
    if (auto s = loc->SetLanguage(key); !s) tk::Log::Warn(kLog, s.error().ToString());
  // Must come after the store is written, since the highlight is worked out from the saved code
  // and not from the key passed in.
  UpdateSelected();
  LogEvent("Panel_LanguageSwitch_" + key);
}
