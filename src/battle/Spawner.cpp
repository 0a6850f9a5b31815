#include "battle/Spawner.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(Spawner) {
  t.Op("ClearAll", &Spawner::ClearAll);
}

void Spawner::Awake() {
  if (!Instance) Instance = this;
}

void Spawner::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Spawner::ClearAll() {
  tk::Log::Debug("battle", "Spawner.ClearAll (bare)");
}
