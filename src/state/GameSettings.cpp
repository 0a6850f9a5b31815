/*
 * Each getter prefers the value set for this run and otherwise reads the preference store afresh.
 */
#include "state/GameSettings.h"

#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

bool GameSettings::IsRandomLevelOn() {
  // Tests whether a value is set, not whether it is true, so a run value of false still overrides
  // a saved 1.
  if (randomLevel) return *randomLevel;
  return tk::PreferenceStore::Current()->GetInt(PrefInfo::kRandomLevel, 1) != 0;
}

bool GameSettings::IsLowSettings() {
  if (lowSettings) return *lowSettings;
  return tk::PreferenceStore::Current()->GetInt(PrefInfo::kLowSettings, 0) != 0;
}

std::string GameSettings::CurrentLanguage() {
  if (language) return *language;
  return tk::PreferenceStore::Current()->GetString(PrefInfo::kLanguage, PrefInfo::kDefaultLanguage);
}

// The saved keys are left as they are.
void GameSettings::Reset() {
  randomLevel.reset();
  lowSettings.reset();
  language.reset();
  changed.Clear();
}
