// The settings dialog: music, sound effects, vibration, random levels and low effects, the
// language line (opens the language dialog), the version, and the way home. Each switch writes
// its saved key at once ("MusicOn", "SoundOn", "Vibration", "RandomLevel", "LowSettings": 1 on,
// 0 off), shows its on or off icon and raises GameSettings::changed.
//
// Lifetime: a panel under the registry (assets/screens/SettingPanel.json). PostInit reads the
// saved switches, becomes Instance and gives the run's settings (GameSettings: random levels, low
// effects) its values; destroying it puts those back on the saved values.
#pragma once
#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/Text.h"
#include "presentation/sound/SoundManager.h"
#include "ui/DialogPanel.h"

class SettingPanel : public DialogPanel {
  TK_COMPONENT(SettingPanel, DialogPanel)
 public:
  static inline SettingPanel* Instance = nullptr;
  // Sound effects on or off for this run: the sound manager's switch, which it and its small
  // sources read.
  static inline bool& isSFXEnabled = SoundManager::isSFXEnabled;
  // Applies a screen resolution (width, height, full screen, refresh rate). The desktop window
  // keeps its size: by default the request is logged; tests replace it to listen.
  static std::function<void(int w, int h, bool fullScreen, int refresh)> setResolution;

  // The on/off icons of the four switches (bound by name in PostInit).
  tk::Ref<tk::GameObject> randomObj, noRandomObj, muteObj, unmuteObj, muteMusicObj, unmuteMusicObj, vibrationObj,
      unVibrationObj;
  tk::Ref<tk::Text> version, langText;
  tk::Ref<tk::GameObject> lowObj, noLowObj;  // the low-effects switch's icons (optional)
  tk::Ref<tk::GameObject> devObj;  // the developer overlay, shown only under the root's isTest
  bool isLowSettings = false;      // false at every start; only its switch reads "LowSettings"
  bool isRandom = true;
  int w = 1080, h = 1920, refresh = 60;  // the full screen resolution

  tk::Status PostInit() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~SettingPanel() override;

  // The settings button: opens only while the home screen is not busy and no level has ended.
  void SetUp();
  void OnLanguageChanged();
  // Closing ends here: hands input back to the level and frees the home screen.
  void Deactive() override;
  void ShowAfterAd() override;

  // The switches (buttons). Each acts only while the dialog is open and not closing.
  void Sound();
  void Music();
  void Vibration();
  void Randomlevel();
  void LowSettingsToggle();
  // Opens the language dialog over this one.
  void OpenLanguage();
  // Closes the dialog and leaves the level for the home screen.
  void ToHome();
  // Developer overlay (isTest): plays Block level `level` (capped at the Block count) / one heart.
  void DevApply(int level);
  void DevAddHeart();

 private:
  static void ShowSwitch(tk::GameObject* onIcon, tk::GameObject* offIcon, bool on);
  // Flips an int key between 1 and 0 (default `def`) and returns the new state.
  static bool Flip(std::string_view key, int def);
  void ShowAll();
  void WriteVersion();

  tk::Connection languageChanged_;
};
