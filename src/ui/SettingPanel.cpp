/*
 * Turns each press of a switch into a saved value, a live effect on the running game and a changed
 * icon, then raises GameSettings::changed so listeners can read the new state. PostInit has to run
 * first: it binds the icons and copies the saved values into the fields that ShowAll draws. SetUp
 * and Deactive form a pair around the open dialog, the first taking pin drawing away from the
 * level and the second giving it back. The buttons check IsOpen before acting, while the developer
 * actions check isTest instead.
 */
#include "ui/SettingPanel.h"

#include <algorithm>
#include <cctype>

#include "flow/Controller.h"
#include "state/GameSettings.h"
#include "flow/GameController.h"
#include "ui/home/Home.h"
#include "platform/app/AppInfo.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/save/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "presentation/sound/SoundManager.h"
#include "state/HeartManager.h"
#include "state/PrefInfo.h"
#include "ui/LanguagePanel.h"

namespace {
constexpr const char* kLog = "ui";

// The unsigned char parameter matters: std::toupper is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

tk::PreferenceStore* Store() { return tk::PreferenceStore::Current(); }

void Click() {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::clickSFX, 1, 0);
}
}  // namespace

// Callers test this function before use, so it may also be set to empty.
std::function<void(int, int, bool, int)> SettingPanel::setResolution = [](int w, int h, bool fullScreen, int refresh) {
  tk::Log::Info(kLog, "resolution " + std::to_string(w) + "x" + std::to_string(h) + (fullScreen ? " full screen " : " ") +
                          std::to_string(refresh) + " Hz asked (the desktop window keeps its size)");
};

TK_REGISTER_COMPONENT(SettingPanel) {
  t.Field("randomObj", &SettingPanel::randomObj).Field("noRandomObj", &SettingPanel::noRandomObj);
  t.Field("muteObj", &SettingPanel::muteObj).Field("unmuteObj", &SettingPanel::unmuteObj);
  t.Field("muteMusicObj", &SettingPanel::muteMusicObj).Field("unmuteMusicObj", &SettingPanel::unmuteMusicObj);
  t.Field("vibrationObj", &SettingPanel::vibrationObj).Field("unVibrationObj", &SettingPanel::unVibrationObj);
  t.Field("version", &SettingPanel::version).Field("langText", &SettingPanel::langText);
  t.Field("devObj", &SettingPanel::devObj);
  t.Field("isLowSettings", &SettingPanel::isLowSettings).Field("isRandom", &SettingPanel::isRandom);
  t.Field("w", &SettingPanel::w).Field("h", &SettingPanel::h).Field("refresh", &SettingPanel::refresh);
  t.Op("SetUp", &SettingPanel::SetUp).Op("OnLanguageChanged", &SettingPanel::OnLanguageChanged);
  t.Op("Sound", &SettingPanel::Sound).Op("Music", &SettingPanel::Music).Op("Vibration", &SettingPanel::Vibration);
  t.Op("Randomlevel", &SettingPanel::Randomlevel).Op("LowSettingsToggle", &SettingPanel::LowSettingsToggle);
  t.Op("OpenLanguage", &SettingPanel::OpenLanguage).Op("ToHome", &SettingPanel::ToHome);
  t.Op("DevApply", &SettingPanel::DevApply).Op("DevAddHeart", &SettingPanel::DevAddHeart);
}

tk::Status SettingPanel::PostInit() {
  Instance = this;
  // 1. The elements.
  const std::pair<const char*, tk::Ref<tk::GameObject>*> icons[] = {
      {"Box/Switches/Random/On", &randomObj},    {"Box/Switches/Random/Off", &noRandomObj},
      {"Box/Switches/Sound/On", &unmuteObj},     {"Box/Switches/Sound/Off", &muteObj},
      {"Box/Switches/Music/On", &unmuteMusicObj}, {"Box/Switches/Music/Off", &muteMusicObj},
      {"Box/Switches/Vibration/On", &vibrationObj}, {"Box/Switches/Vibration/Off", &unVibrationObj},
  };
  // Keeps the first failure but goes on binding, so one missing element does not leave the later
  // references empty.
  tk::Status status;
  for (auto& [path, ref] : icons)
    if (auto s = BindObject(path, *ref); !s && status) status = s;
  if (auto s = Bind("Box/Version", version); !s && status) status = s;
  if (auto s = Bind("Box/Language/Code", langText); !s && status) status = s;
  // A missing optional element is not reported in the status; ShowSwitch and SetUp skip null
  // objects.
  lowObj = gameObject()->Find("Box/Switches/LowEffects/On");  // optional
  noLowObj = gameObject()->Find("Box/Switches/LowEffects/Off");
  devObj = gameObject()->Find("Box/Dev");  // optional
  // 2. The saved switches; low effects start off at every start.
  tk::PreferenceStore* store = Store();
  // Without a store the switch counts as on. With one, only the value 1 means on, and a key never
  // written defaults to 1.
  isRandom = !store || store->GetInt(PrefInfo::kRandomLevel, 1) == 1;
  isSFXEnabled = !store || store->GetInt(PrefInfo::kSoundOn, 1) == 1;
  isLowSettings = false;
  // Must follow both the binding and the loading above, because it draws from the icon references
  // and from isRandom, isSFXEnabled and isLowSettings.
  ShowAll();
  if (langText) langText->SetText(Upper(store ? store->GetString(PrefInfo::kLanguage, PrefInfo::kDefaultLanguage) : "en"));
  // 3. The game reads these settings of the run from here; the language switch rewrites the labels.
  GameSettings::randomLevel = isRandom;
  GameSettings::lowSettings = isLowSettings;
  // The Connected test keeps a repeated PostInit from subscribing twice. The handler captures
  // this, and the connection is held as a member of the panel.
  if (tk::Localization* texts = tk::Localization::Instance(); texts && !languageChanged_.Connected())
    languageChanged_ = texts->Connect([this] { OnLanguageChanged(); });
  return status;
}

SettingPanel::~SettingPanel() {
  // A panel that is no longer the current Instance must not clear the settings that a newer one
  // has supplied.
  if (Instance == this) {
    Instance = nullptr;
    GameSettings::randomLevel.reset();
    GameSettings::lowSettings.reset();
  }
}

void SettingPanel::SetUp() {
  if (Home::Instance && Home::Instance->isStarted) return;
  if (GameController::Instance && GameController::Instance->isLevelDone) return;
  Show();
  SetCanDrawPin(false);
  WriteVersion();
  // Decided at each opening, so a change of isTest shows the next time the dialog is opened.
  if (devObj) devObj->SetActive(Controller::Instance && Controller::Instance->isTest);
}

void SettingPanel::OnLanguageChanged() {
  WriteVersion();
  if (langText && Store()) langText->SetText(Upper(Store()->GetString(PrefInfo::kLanguage, PrefInfo::kDefaultLanguage)));
}

void SettingPanel::WriteVersion() {
  if (version) version->SetText(Localized("/Settings/VersionText") + " " + std::string(tk::AppInfo::Version()));
}

void SettingPanel::Deactive() {
  DialogPanel::Deactive();
  // SetUp refuses to open while this flag is set, so clearing it here lets the dialog be opened
  // again.
  if (Home::Instance) Home::Instance->isStarted = false;
  SetCanDrawPin(true);
}

void SettingPanel::ShowAfterAd() { Show(); }

void SettingPanel::ShowSwitch(tk::GameObject* onIcon, tk::GameObject* offIcon, bool on) {
  if (onIcon) onIcon->SetActive(on);
  if (offIcon) offIcon->SetActive(!on);
}

void SettingPanel::ShowAll() {
  tk::PreferenceStore* store = Store();
  // Music and vibration have no field in this class, so their icons are drawn straight from the
  // store, with the same default of on.
  auto on = [store](std::string_view key) { return !store || store->GetInt(key, 1) == 1; };
  ShowSwitch(randomObj.get(), noRandomObj.get(), isRandom);
  ShowSwitch(unmuteObj.get(), muteObj.get(), isSFXEnabled);
  ShowSwitch(unmuteMusicObj.get(), muteMusicObj.get(), on(PrefInfo::kMusicOn));
  ShowSwitch(vibrationObj.get(), unVibrationObj.get(), on(PrefInfo::kVibration));
  ShowSwitch(lowObj.get(), noLowObj.get(), isLowSettings);
}

// A stored 1 becomes 0 and returns false; any other value becomes 1 and returns true. Without a
// store nothing can be remembered, so the result is the default on every press.
bool SettingPanel::Flip(std::string_view key, int def) {
  tk::PreferenceStore* store = Store();
  if (!store) return def == 1;
  const bool on = store->GetInt(key, def) != 1;
  store->SetInt(key, on ? 1 : 0);
  return on;
}

void SettingPanel::Sound() {
  if (!IsOpen()) return;
  const bool on = Flip(PrefInfo::kSoundOn, 1);
  // Set before Click, because the sound manager reads this switch: the click that confirms turning
  // sound on would otherwise meet the old value.
  isSFXEnabled = on;
  if (on) {
    Click();
  } else if (SoundManager::Instance) {
    // The switch alone concerns later sounds; those already playing, ambience included, are
    // stopped here.
    SoundManager::Instance->StopSFX();
    SoundManager::Instance->StopAmbience();
  }
  ShowSwitch(unmuteObj.get(), muteObj.get(), on);
  GameSettings::changed.Raise();
}

void SettingPanel::Music() {
  if (!IsOpen()) return;
  const bool on = Flip(PrefInfo::kMusicOn, 1);
  if (SoundManager::Instance) {
    // Music is paused and continued rather than stopped and started.
    if (on) SoundManager::Instance->ContinueMusic();
    else SoundManager::Instance->PauseMusic();
  }
  ShowSwitch(unmuteMusicObj.get(), muteMusicObj.get(), on);
  GameSettings::changed.Raise();
}

void SettingPanel::Vibration() {
  if (!IsOpen()) return;
  const bool on = Flip(PrefInfo::kVibration, 1);
  ShowSwitch(vibrationObj.get(), unVibrationObj.get(), on);
  GameSettings::changed.Raise();
}

void SettingPanel::Randomlevel() {
  if (!IsOpen()) return;
  const bool on = Flip(PrefInfo::kRandomLevel, 1);
  Click();
  isRandom = on;
  // Only the current Instance feeds the run's settings, matching the destructor, which resets them
  // under the same condition.
  if (Instance == this) GameSettings::randomLevel = on;
  ShowSwitch(randomObj.get(), noRandomObj.get(), on);
  // The home screen's progress line shows whether random levels follow the last one.
  if (Home* home = Home::Instance)
    if (const tk::OpInfo* op = home->Type().FindOp("RefreshRandomState", 0)) {
      // The operation is looked up by name with no arguments. A home screen without it is passed
      // over, and a failed call is only logged, so the switch still completes.
      tk::CallContext context{scene()};
      if (auto r = op->invoke(home, {}, context); !r) tk::Log::Warn(kLog, r.error().ToString());
    }
  GameSettings::changed.Raise();
}

void SettingPanel::LowSettingsToggle() {
  if (!IsOpen()) return;
  Click();
  tk::PreferenceStore* store = Store();
  // The reverse of the other switches: the default is 0, so the first press on a fresh store gives
  // low = true and saves 1.
  const bool low = !store || store->GetInt(PrefInfo::kLowSettings, 0) == 0;
  if (store) store->SetInt(PrefInfo::kLowSettings, low ? 1 : 0);
  isLowSettings = low;
  if (Instance == this) GameSettings::lowSettings = low;
  ShowSwitch(lowObj.get(), noLowObj.get(), low);
  GameSettings::changed.Raise();
  // Low effects ask for half of each side: 1080x1920 becomes 540x960, a quarter of the pixels.
  // Switching back asks for the full w and h again.
  if (setResolution) setResolution(low ? w / 2 : w, low ? h / 2 : h, true, refresh);
}

void SettingPanel::OpenLanguage() {
  if (!IsOpen()) return;
  if (LanguagePanel::Instance) LanguagePanel::Instance->SetUp(false);
}

void SettingPanel::ToHome() {
  if (!IsOpen()) return;
  // The dialog's own closing starts before the level is closed.
  Close();
  if (GameController::Instance) GameController::Instance->Close();
}

void SettingPanel::DevApply(int level) {
  if (!Controller::Instance || !Controller::Instance->isTest || !GameController::Instance) return;
  const int last = Controller::GetTotalLevel(GameMode::Block);
  // The inner max keeps the upper bound at 1 or more, since std::clamp needs low <= high. With 200
  // levels, 500 becomes 200 and 0 becomes 1; with a count of 0 the result is 1.
  level = std::clamp(level, 1, std::max(1, last));
  Close();
  GameController::Instance->SetUp(level, GameMode::Block, false, false);
}

void SettingPanel::DevAddHeart() {
  if (!Controller::Instance || !Controller::Instance->isTest) return;
  if (HeartManager::Instance) HeartManager::Instance->AddHeart(1);
}
