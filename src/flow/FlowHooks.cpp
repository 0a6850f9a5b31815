#include "flow/FlowHooks.h"

#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

void FlowHooks::PlaySfx(const std::string& sfx, float volume) {
  if (playSfx) playSfx(sfx, volume);
}
void FlowHooks::PlayMusic(const std::string& music, float volume) {
  if (playMusic) playMusic(music, volume);
}
void FlowHooks::StopMusic() {
  if (stopMusic) stopMusic();
}
void FlowHooks::PlayWinSound(float volume) {
  if (playWinSound) playWinSound(volume);
}
void FlowHooks::PlayLoseSound(float volume) {
  if (playLoseSound) playLoseSound(volume);
}
void FlowHooks::RestoreCamera() {
  if (restoreCamera) restoreCamera();
}
void FlowHooks::ZoomCamera(tk::Vec2 target, float factor) {
  if (zoomCamera) zoomCamera(target, factor);
}
void FlowHooks::SetBackground(GameMode mode) {
  if (setBackground) setBackground(mode);
}
void FlowHooks::CharacterJoy(tk::GameObject* figure) {
  if (characterJoy && figure) characterJoy(figure);
}
bool FlowHooks::IsRandomLevelOn() {
  if (isRandomLevelOn) return isRandomLevelOn();
  return tk::PreferenceStore::Current()->GetInt(PrefInfo::kRandomLevel, 1) != 0;
}
bool FlowHooks::IsLowSettings() {
  if (isLowSettings) return isLowSettings();
  return tk::PreferenceStore::Current()->GetInt(PrefInfo::kLowSettings, 0) != 0;
}
std::string FlowHooks::CurrentLanguage() {
  if (currentLanguage) return currentLanguage();
  return tk::PreferenceStore::Current()->GetString(PrefInfo::kLanguage, PrefInfo::kDefaultLanguage);
}

void FlowHooks::Reset() {
  playSfx = nullptr;
  playMusic = nullptr;
  stopMusic = nullptr;
  playWinSound = nullptr;
  playLoseSound = nullptr;
  restoreCamera = nullptr;
  zoomCamera = nullptr;
  setBackground = nullptr;
  isFigure = nullptr;
  characterJoy = nullptr;
  isRandomLevelOn = nullptr;
  isLowSettings = nullptr;
  currentLanguage = nullptr;
  settingsChanged.Clear();
}
