#include "mechanics/merge/MergeManager.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(MergeManager) {
  t.Op("Init", &MergeManager::Init);
}

void MergeManager::Awake() {
  if (!Instance) Instance = this;
}

void MergeManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MergeManager::Init() {
  tk::Log::Debug("merge", "MergeManager.Init (bare)");
}

void MergeManager::SetUp(const tk::Json& /*data*/) {
  tk::Log::Debug("merge", "MergeManager.SetUp (bare)");
}
