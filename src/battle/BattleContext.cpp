#include "battle/BattleContext.h"

#include "platform/core/Log.h"

void BattleContext::LoseLevel() {
  if (loseLevel) return loseLevel();
  tk::Log::Info("battle", "level lost (no level map hook)");
}
