// What battle code needs to know about the level being played, and how it reports the outcome.
// Each hook may be replaced (tests listen through them); an unset hook answers from the game
// flow: the level controller (GameController::Instance) and the selected level map
// (LevelManager::Instance->selectedLevelMap), and with the neutral answer when those are absent:
// level 0, a plain map, no platform, no flags, and outcomes only logged.
#pragma once
#include <functional>
#include <optional>

#include "platform/core/Math.h"

namespace tk {
class GameObject;
}

class BattleContext {
 public:
  // The kind of the selected level map: Normal for grid maps (pins, ropes), Tap for route maps,
  // Castle for castle maps, Plain when none is selected.
  enum class MapKind { Plain, Castle, Tap, Normal };
  // Flags of the selected level map found from its figures.
  struct LevelKind {
    bool isBossLevel = false;
    bool isPrincess = false;
    bool isDragonLevel = false;
  };

  static inline std::function<int()> currentLevel;
  static inline std::function<MapKind()> mapKind;
  static inline std::function<LevelKind()> levelKind;
  // The nearest platform's position to a point (PlatformManager.FindNearest + Platform.GetPos).
  static inline std::function<std::optional<tk::Vec2>(tk::Vec2)> nearestPlatform;
  // The selected level map's Lose() / Finish().
  static inline std::function<void()> loseLevel;
  static inline std::function<void()> finishLevel;
  // The heads-up panel's health bars (GameUI.SetHP) and hiding both pairs of them; set by the
  // heads-up panel while it lives. Unset, a call is a logged error: the duel would show nothing.
  static inline std::function<void(int hp, int total, int index, bool isAuto, int limit, float delay)> setHP;
  static inline std::function<void()> hideHP;
  // The route platforms' flag update and re-check (PlatformManager.CheckFlag / RecheckHero).
  static inline std::function<void()> platformCheckFlag;
  static inline std::function<void()> platformRecheckHero;
  // Whether the level has ended (GameController.isLevelDone).
  static inline std::function<bool()> levelDone;
  // The arrow object of the spawner (Spawner.Get(0)); null when there is none.
  static inline std::function<tk::GameObject*()> spawnArrow;

  // Main thread; any time.
  static int CurrentLevel();
  static MapKind CurrentMapKind();
  static LevelKind CurrentLevelKind();
  static std::optional<tk::Vec2> NearestPlatform(tk::Vec2 pos) {
    return nearestPlatform ? nearestPlatform(pos) : std::nullopt;
  }
  static void LoseLevel();
  static void FinishLevel();
  static void SetHP(int hp, int total, int index, bool isAuto, int limit, float delay);
  static void HideHP();
  static void PlatformCheckFlag();
  static void PlatformRecheckHero();
  // Null (and a logged error without the hook: no spawner offers arrows) when there is none.
  static tk::GameObject* SpawnArrow();

  // The level controller's input flags (false / no effect without a level controller).
  static bool IsLevelDone();
  static void SetCanDrawPin(bool value);
  // Whether the level has an outcome: the level is done, or the selected map was finished or lost.
  static bool LevelEnded();
  // True in the Block mode (also without a level controller: its default mode).
  static bool IsBlockMode();
};
