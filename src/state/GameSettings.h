// GameSettings: the settings of this run as the game reads them (random levels, low effects, the
// language code) and a signal raised whenever one changes. The settings and language panels write
// the run's values when they start and on every switch, and clear them when they go; until then
// (and without panels) each reads its saved key. Main thread.
#pragma once
#include <optional>
#include <string>

#include "platform/core/Signal.h"

class GameSettings {
 public:
  GameSettings() = delete;

  // The run's values; unset, the saved "RandomLevel", "LowSettings" and "Language".
  static inline std::optional<bool> randomLevel;
  static inline std::optional<bool> lowSettings;
  static inline std::optional<std::string> language;
  // Raised by the settings panel whenever a setting changes.
  static inline tk::Signal<> changed;

  static bool IsRandomLevelOn();
  static bool IsLowSettings();
  static std::string CurrentLanguage();

  // Forgets the run's values and drops the subscribers (tests, shutdown).
  static void Reset();
};
