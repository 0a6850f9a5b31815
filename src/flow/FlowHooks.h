// FlowHooks: the one seam between the game flow and the subsystems it calls that live in other
// folders (sound, camera shake, backgrounds, effects, the settings and language panels, figures).
// Each hook is a static std::function. By default the actions go to the sound manager, the camera
// rig, the background and the figures when those exist in the scene (and do nothing when they do
// not); the queries answer from the saved settings. Tests replace hooks to listen; Reset puts the
// defaults back. Call from the game thread only.
#pragma once
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"
#include "state/GameMode.h"

class FlowHooks {
 public:
  FlowHooks() = delete;

  // Sound bank: named effects and music at a volume, the music stop, the level's win/lose sounds.
  static std::function<void(const std::string& sfx, float volume)> playSfx;
  static std::function<void(const std::string& music, float volume)> playMusic;
  static std::function<void()> stopMusic;
  static std::function<void(float volume)> playWinSound;
  static std::function<void(float volume)> playLoseSound;
  // Camera: put the shake object back to local zero and restore the camera; zoom on a point.
  static std::function<void()> restoreCamera;
  static std::function<void(tk::Vec2 target, float factor)> zoomCamera;
  // Background of a mode.
  static std::function<void(GameMode mode)> setBackground;
  // Whether an object is a figure (carries a Character) for the level kind scan; unset, the scan
  // looks for a component type named "Character".
  static std::function<bool(const tk::GameObject& object)> isFigure;
  // The tag a figure shows the level kind scan; unset, the object's own tag. By default a
  // Character's kindTag when it has one.
  static std::function<std::string(const tk::GameObject& figure)> figureKindTag;
  // A figure object (carrying a Character) cheers.
  static std::function<void(tk::GameObject* figure)> characterJoy;
  // Settings queries; unset, they read the saved settings ("RandomLevel", "LowSettings").
  static std::function<bool()> isRandomLevelOn;
  static std::function<bool()> isLowSettings;
  // Language code of the language panel ("en", "kr", "vi"); unset, the saved "Language".
  static std::function<std::string()> currentLanguage;
  // Raised by the settings panel whenever a setting changes (wired by the application).
  static inline tk::Signal<> settingsChanged;

  // Safe callers: each does nothing (or answers the fallback) when its hook is unset.
  static void PlaySfx(const std::string& sfx, float volume);
  static void PlayMusic(const std::string& music, float volume);
  static void StopMusic();
  static void PlayWinSound(float volume);
  static void PlayLoseSound(float volume);
  static void RestoreCamera();
  static void ZoomCamera(tk::Vec2 target, float factor);
  static void SetBackground(GameMode mode);
  static void CharacterJoy(tk::GameObject* figure);
  static std::string FigureKindTag(const tk::GameObject& figure);
  static bool IsRandomLevelOn();
  static bool IsLowSettings();
  static std::string CurrentLanguage();

  // Puts every hook back to its default and drops the subscribers (tests, shutdown).
  static void Reset();
};
