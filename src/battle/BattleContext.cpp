/*
 * Answers the battle code's questions about the current level and passes on its requests. Most
 * calls try a hook first, and a hook that is set replaces the default outright. Without one, the
 * answer comes from the GameController or the selected level map, either of which may be absent,
 * so there are fallbacks for that too.
 */
#include "battle/BattleContext.h"

#include "mechanics/castles/CastleLevelMap.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "mechanics/pins/NormalLevelMap.h"
#include "mechanics/platforms/TapLevelMap.h"
#include "platform/core/Log.h"

namespace {
LevelMap* SelectedMap() {
  if (!LevelManager::Instance) return nullptr;
  return LevelManager::Instance->selectedLevelMap.get();
}
}  // namespace

// Gives 0 when there is neither a hook nor a controller.
int BattleContext::CurrentLevel() {
  if (currentLevel) return currentLevel();
  return GameController::Instance ? GameController::Instance->currentLevel : 0;
}

BattleContext::MapKind BattleContext::CurrentMapKind() {
  if (mapKind) return mapKind();
  LevelMap* map = SelectedMap();
  if (!map) return MapKind::Plain;
  // Tap and castle maps derive from the normal map: ask for them first.
  if (dynamic_cast<TapLevelMap*>(map)) return MapKind::Tap;
  // dynamic_cast also succeeds for derived types, so the normal map has to be asked for after this
  // one.
  if (dynamic_cast<CastleLevelMap*>(map)) return MapKind::Castle;
  if (dynamic_cast<NormalLevelMap*>(map)) return MapKind::Normal;
  return MapKind::Plain;
}

// With no map selected the flags take their default values.
BattleContext::LevelKind BattleContext::CurrentLevelKind() {
  if (levelKind) return levelKind();
  LevelMap* map = SelectedMap();
  if (!map) return {};
  return {map->isBossLevel, map->isPrincess, map->isDragonLevel};
}

void BattleContext::LoseLevel() {
  if (loseLevel) return loseLevel();
  if (LevelMap* map = SelectedMap()) return map->Lose();
  tk::Log::Info("battle", "level lost (no level map selected)");
}

void BattleContext::FinishLevel() {
  if (finishLevel) return finishLevel();
  if (LevelMap* map = SelectedMap()) return map->Finish();
  tk::Log::Info("battle", "level won (no level map selected)");
}

// Has no default way to show a bar: without the hook the call is logged and dropped.
void BattleContext::SetHP(int hp, int total, int index, bool isAuto, int limit, float delay) {
  if (setHP) return setHP(hp, total, index, isAuto, limit, delay);
  tk::Log::Error("battle", "health bar " + std::to_string(index) + " not shown: no heads-up panel hook");
}

void BattleContext::HideHP() {
  if (hideHP) return hideHP();
  tk::Log::Error("battle", "health bars not hidden: no heads-up panel hook");
}

// Returns null without a hook, so callers must be ready for no arrow.
tk::GameObject* BattleContext::SpawnArrow() {
  if (spawnArrow) return spawnArrow();
  tk::Log::Error("battle", "no arrow for the volley: no spawner hook");
  return nullptr;
}

void BattleContext::PlatformCheckFlag() {
  if (platformCheckFlag) platformCheckFlag();
}

void BattleContext::PlatformRecheckHero() {
  if (platformRecheckHero) platformRecheckHero();
}

bool BattleContext::IsLevelDone() {
  if (levelDone) return levelDone();
  return GameController::Instance && GameController::Instance->isLevelDone;
}

// Wider than IsLevelDone: a selected map that is finished counts as well, even if the level isn't
// marked done.
bool BattleContext::LevelEnded() {
  if (IsLevelDone()) return true;
  LevelMap* map = SelectedMap();
  return map && map->isFinished;
}

void BattleContext::SetCanDrawPin(bool value) {
  if (GameController::Instance) GameController::Instance->canDrawPin = value;
}

// Counts as block mode when there is no controller to ask.
bool BattleContext::IsBlockMode() {
  return !GameController::Instance || GameController::Instance->currentMode == GameMode::Block;
}
