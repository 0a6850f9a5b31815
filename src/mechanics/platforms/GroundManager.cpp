// The ground theme of a level; see GroundManager.h.
#include "mechanics/platforms/GroundManager.h"

#include "battle/LevelContext.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(GroundManager) {
  t.Field("dirts", &GroundManager::dirts).Field("mainGroundSR", &GroundManager::mainGroundSR);
  t.Field("groundColors", &GroundManager::groundColors).Field("decoObjs", &GroundManager::decoObjs);
}
TK_REGISTER_STATICS(GroundManager) { s.Op("IndexOf", &GroundManager::IndexOf); }

int GroundManager::IndexOf(int level) {
  // Level 0 or below (no level controller) reads as the first block.
  const int block = level >= 1 ? (level - 1) / 5 : 0;
  // Level 12 is in block 2, which maps to theme 0; level 16 is in block 3 and gets theme 3; level
  // 26 is in block 5, which wraps to theme 0.
  const int q = block % 5;
  return q == 2 ? 0 : q;
}

int GroundManager::GetIndex(const tk::Component& asker) {
  const LevelContext* level = LevelContext::Find(asker);
  return IndexOf(level ? level->CurrentLevel() : 0);
}

void GroundManager::Awake() { Instance = this; }

void GroundManager::Start() {
  const int index = GetIndex(*this);
  const size_t i = static_cast<size_t>(index);
  // A theme beyond either list, or a null decoration, leaves that part of the level as authored.
  if (i < decoObjs.size() && decoObjs[i]) decoObjs[i]->SetActive(true);
  if (mainGroundSR && i < groundColors.size()) mainGroundSR->SetColor(groundColors[i]);
}

void GroundManager::OnDestroy() {
  // A newer manager may have taken Instance over; destroying the older one must not clear it.
  if (Instance == this) Instance = nullptr;
}
