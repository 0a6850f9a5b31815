/*
 * Base for weapons that lie on a platform until a crowd's leader is within reach. Init claims the
 * platform and subscribes OnFinish to the group manager; OnCollect runs the same distance check,
 * so a touch alone is not enough. A strike deactivates the object, and OnDisable drops the
 * subscription and the claim.
 */
#include "mechanics/hazards/Weapon.h"

#include <cstdio>
#include <string>

#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "mechanics/hazards/PlatformOccupant.h"
#include "mechanics/platforms/Platform.h"
#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(Weapon) {
  t.Field("currentPlatform", &Weapon::currentPlatform);
  t.Op("OnFinish", &Weapon::OnFinish);
}

void Weapon::Init() {
  CollectableObject::Init();
  currentPlatform = PlatformOccupant::Occupy(*this);
  if (currentPlatform) {
    const float d = (currentPlatform->transform().position() - transform().position()).Length();
    if (d > PlatformOccupant::kStandRadius) {
      // No crowd ends a move beside it: it lies there, logged once a play, and the level goes on.
      tk::Log::Error("hazards", "weapon " + gameObject()->Path() + " lies " + tk::Log::Fixed(d) +
                                    " from the nearest platform; no crowd can take it");
      currentPlatform->otherObj = nullptr;  // nor does it keep that platform on offer
      currentPlatform = nullptr;
    }
  }
  if (GroupManager* groups = LevelContext::Of(*this).Groups()) connection_ = groups->onFinished.Connect([this] { OnFinish(); });
}

void Weapon::OnDisable() {
  connection_.Disconnect();
  // Cleared only while the platform still names this object, so another occupant keeps its claim.
  if (currentPlatform && currentPlatform->otherObj.get() == gameObject()) currentPlatform->otherObj = nullptr;
}

void Weapon::OnCollect() { OnFinish(); }

void Weapon::OnFinish() {
  if (IsDead()) return;
  GroupManager* groups = LevelContext::Of(*this).Groups();
  if (!groups) return;
  const tk::Vec2 here = transform().position();
  for (auto& g : groups->groups) {
    // A leader at exactly kReach is skipped. Groups are tried in list order and the first match
    // ends the search.
    if (!g || g->isDead || !g->GetLeader() || (g->LeaderPosition() - here).Length() >= kReach) continue;
    Strike(*g);
    gameObject()->SetActive(false);
    return;
  }
}
