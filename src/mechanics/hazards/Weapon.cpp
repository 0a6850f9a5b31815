#include "mechanics/hazards/Weapon.h"

#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "mechanics/hazards/PlatformOccupant.h"
#include "mechanics/platforms/Platform.h"

TK_REGISTER_COMPONENT(Weapon) {
  t.Field("currentPlatform", &Weapon::currentPlatform);
  t.Op("OnFinish", &Weapon::OnFinish);
}

void Weapon::Init() {
  CollectableObject::Init();
  currentPlatform = PlatformOccupant::Occupy(*this);
  if (GroupManager* groups = LevelContext::Of(*this).Groups()) connection_ = groups->onFinished.Connect([this] { OnFinish(); });
}

void Weapon::OnDisable() {
  connection_.Disconnect();
  if (currentPlatform && currentPlatform->otherObj.get() == gameObject()) currentPlatform->otherObj = nullptr;
}

void Weapon::OnCollect() { OnFinish(); }

void Weapon::OnFinish() {
  if (IsDead()) return;
  GroupManager* groups = LevelContext::Of(*this).Groups();
  if (!groups) return;
  const tk::Vec2 here = transform().position();
  for (auto& g : groups->groups) {
    if (!g || g->isDead || !g->GetLeader() || (g->LeaderPosition() - here).Length() >= kReach) continue;
    Strike(*g);
    gameObject()->SetActive(false);
    return;
  }
}
