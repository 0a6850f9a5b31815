/*
 * Puts a pickup on its level's crowd registry one frame after start, by way of a sequence; with no
 * registry, Init quietly does nothing.
 */
#include "battle/CollectableObject.h"

#include "battle/GroupManager.h"
#include "battle/LevelContext.h"

TK_REGISTER_COMPONENT(CollectableObject) {
  t.Op("Init", &CollectableObject::Init).Op("OnCollect", &CollectableObject::OnCollect);
}

void CollectableObject::Start() { StartSequence(DoInit()); }

tk::Sequence CollectableObject::DoInit() {
  co_await tk::NextFrame();
  Init();
}

void CollectableObject::Init() {
  if (GroupManager* groups = LevelContext::Of(*this).Groups()) groups->Register(this);
}
