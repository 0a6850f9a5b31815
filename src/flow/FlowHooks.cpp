/*
 * Binds the game flow's calls to the sound, camera, background and figure code through replaceable
 * function objects. Callers use the capitalised functions, which test the matching hook and
 * forward to it. The default actions look up their manager at the moment of the call and do
 * nothing while it is absent. The three settings queries have no default function: while their
 * hook is empty, the caller reads the preference store itself. Reset restores this starting state.
 */
#include "flow/FlowHooks.h"

#include "battle/Character.h"
#include "platform/save/PreferenceStore.h"
#include "presentation/background/BackGroundManager.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/sound/SoundManager.h"
#include "state/PrefInfo.h"

namespace {
// Looked up again for each use, so a manager that is created late or has gone is noticed without
// any rewiring.
SoundManager* Sound() { return SoundManager::Instance; }

void DefaultPlaySfx(const std::string& sfx, float volume) {
  // A name that ParseSFX does not recognise is dropped silently; the id is only dereferenced after
  // that test.
  if (auto id = ParseSFX(sfx); id && Sound()) Sound()->PlaySFX(*id, volume, 0);
}
void DefaultPlayMusic(const std::string& music, float volume) {
  if (auto id = ParseSFX(music); id && Sound()) Sound()->PlayMusic(*id, volume);
}
void DefaultStopMusic() {
  if (Sound()) Sound()->StopMusic();
}
void DefaultWinSound(float volume) {
  if (Sound()) Sound()->PlaySFX(Sound()->soundTable().GetWinClip(), volume, 0);
}
void DefaultLoseSound(float volume) {
  if (Sound()) Sound()->PlaySFX(Sound()->soundTable().GetLoseClip(), volume, 0);
}
void DefaultRestoreCamera() {
  if (CameraShake::Instance) CameraShake::Instance->Restore();
}
// The number arrives from ZoomCamera unchanged and serves as the size argument of ZoomIn.
void DefaultZoomCamera(tk::Vec2 target, float size) {
  if (CameraShake::Instance) CameraShake::Instance->ZoomIn(target, size);
}
void DefaultBackground(GameMode mode) {
  if (BackGroundManager::Instance) BackGroundManager::Instance->Set(mode);
}
bool DefaultIsFigure(const tk::GameObject& o) { return o.GetComponent<Character>() != nullptr; }
std::string DefaultKindTag(const tk::GameObject& o) {
  const auto* c = o.GetComponent<Character>();
  // An empty kindTag counts as none, so the object's own tag answers both for a Character without
  // one and for an object that has no Character.
  return c && !c->kindTag.empty() ? c->kindTag : o.tag;
}
void DefaultJoy(tk::GameObject* figure) {
  if (auto* c = figure->GetComponent<Character>()) c->Joy();
}
}  // namespace

// Plain functions are bound here, so start-up touches no scene object; managers are first looked
// up when a hook is called.
std::function<void(const std::string&, float)> FlowHooks::playSfx = DefaultPlaySfx;
std::function<void(const std::string&, float)> FlowHooks::playMusic = DefaultPlayMusic;
std::function<void()> FlowHooks::stopMusic = DefaultStopMusic;
std::function<void(float)> FlowHooks::playWinSound = DefaultWinSound;
std::function<void(float)> FlowHooks::playLoseSound = DefaultLoseSound;
std::function<void()> FlowHooks::restoreCamera = DefaultRestoreCamera;
std::function<void(tk::Vec2, float)> FlowHooks::zoomCamera = DefaultZoomCamera;
std::function<void(GameMode)> FlowHooks::setBackground = DefaultBackground;
std::function<bool(const tk::GameObject&)> FlowHooks::isFigure = DefaultIsFigure;
std::function<std::string(const tk::GameObject&)> FlowHooks::figureKindTag = DefaultKindTag;
std::function<void(tk::GameObject*)> FlowHooks::characterJoy = DefaultJoy;
// These three start empty, which their callers take as the order to read the saved settings.
std::function<bool()> FlowHooks::isRandomLevelOn;
std::function<bool()> FlowHooks::isLowSettings;
std::function<std::string()> FlowHooks::currentLanguage;

void FlowHooks::PlaySfx(const std::string& sfx, float volume) {
  // Calling an empty std::function throws, so each caller tests its hook first; a test may
  // therefore set one to nullptr to silence it.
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
  // The null test on the figure also covers DefaultJoy, which dereferences its argument unchecked.
  if (characterJoy && figure) characterJoy(figure);
}
std::string FlowHooks::FigureKindTag(const tk::GameObject& figure) {
  return figureKindTag ? figureKindTag(figure) : figure.tag;
}
bool FlowHooks::IsRandomLevelOn() {
  if (isRandomLevelOn) return isRandomLevelOn();
  // With nothing saved the answer is the default 1, so random levels count as on; low settings
  // default to 0, off.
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

// Repeats the initial bindings above by hand: a new hook needs a line here too, or a replacement
// set by one test would leak into the next.
void FlowHooks::Reset() {
  playSfx = DefaultPlaySfx;
  playMusic = DefaultPlayMusic;
  stopMusic = DefaultStopMusic;
  playWinSound = DefaultWinSound;
  playLoseSound = DefaultLoseSound;
  restoreCamera = DefaultRestoreCamera;
  zoomCamera = DefaultZoomCamera;
  setBackground = DefaultBackground;
  isFigure = DefaultIsFigure;
  figureKindTag = DefaultKindTag;
  characterJoy = DefaultJoy;
  isRandomLevelOn = nullptr;
  isLowSettings = nullptr;
  currentLanguage = nullptr;
  settingsChanged.Clear();
}
