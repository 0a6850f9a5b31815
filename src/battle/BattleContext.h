// What battle code needs to know about the level being played, supplied by the flow layer (level
// controller, level maps, platform manager) through hooks the integrator sets once. Unset hooks
// give the neutral answer: level 0, a plain map, no platform, and losing the level is only logged.
#pragma once
#include <functional>
#include <optional>

#include "platform/core/Math.h"

class BattleContext {
 public:
  enum class MapKind { Plain, Castle, Tap };  // the kind of the selected level map

  static inline std::function<int()> currentLevel;
  static inline std::function<MapKind()> mapKind;
  // The nearest platform's position to a point (PlatformManager.FindNearest + Platform.GetPos).
  static inline std::function<std::optional<tk::Vec2>(tk::Vec2)> nearestPlatform;
  // The selected level map's Lose().
  static inline std::function<void()> loseLevel;

  // Main thread; any time.
  static int CurrentLevel() { return currentLevel ? currentLevel() : 0; }
  static MapKind CurrentMapKind() { return mapKind ? mapKind() : MapKind::Plain; }
  static std::optional<tk::Vec2> NearestPlatform(tk::Vec2 pos) {
    return nearestPlatform ? nearestPlatform(pos) : std::nullopt;
  }
  static void LoseLevel();
};
