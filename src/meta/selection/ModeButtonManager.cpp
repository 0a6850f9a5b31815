/*
 * Gathers the home screen's mode buttons, passes a refresh on to them, and hands a chosen mode to
 * Controller together with the level that mode plays next.
 */
#include "meta/selection/ModeButtonManager.h"

#include "flow/Controller.h"
#include "platform/core/GameObject.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(ModeButtonManager) {
  t.Field("holder", &ModeButtonManager::holder).Field("buttons", &ModeButtonManager::buttons);
  t.Op("Refresh", &ModeButtonManager::Refresh).Op("OnSelected", &ModeButtonManager::OnSelected);
}

void ModeButtonManager::Awake() {
  // A list that is already filled is kept; only an empty one is collected from the direct
  // children.
  if (!buttons.empty()) return;
  tk::GameObject* from = holder ? holder.get() : gameObject();
  for (auto& child : from->children())
    if (auto* b = child->GetComponent<ModeButton>()) buttons.emplace_back(b);
}

void ModeButtonManager::Refresh() {
  for (auto& b : buttons)
    if (b) b->Refresh();
}

void ModeButtonManager::OnSelected(GameMode mode) {
  if (Controller::Instance) Controller::Instance->PlayChallenge(Controller::NextLevelToPlay(mode), mode);
}
