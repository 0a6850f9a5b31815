/*
 * Shared lookups for the hazards: which platform a piece holds, and which figure a collider stands
 * for. Occupy and Release each search for the nearest platform afresh, so a piece has to release
 * from where it occupied.
 */
#include "mechanics/hazards/PlatformOccupant.h"

#include "battle/Character.h"
#include "battle/OrderHandler.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/TextMesh.h"

Platform* PlatformOccupant::Occupy(tk::Component& piece) {
  PlatformManager* pm = PlatformManager::Of(piece);
  Platform* p = pm ? pm->FindNearest(piece.transform().position()) : nullptr;
  // Overwrites any earlier occupant: of two pieces nearest to the same platform, the later call
  // holds it.
  if (p) p->otherObj = piece.gameObject();
  return p;
}

void PlatformOccupant::Release(tk::Component& piece) {
  PlatformManager* pm = PlatformManager::Of(piece);
  Platform* p = pm ? pm->FindNearest(piece.transform().position()) : nullptr;
  // The comparison keeps a piece from clearing a platform that another piece has taken over.
  if (p && p->otherObj.get() == piece.gameObject()) p->otherObj = nullptr;
}

Character* PlatformOccupant::CharacterOf(tk::Collider2D* collider) {
  return collider ? collider->gameObject()->GetComponentInParent<Character>() : nullptr;
}

bool PlatformOccupant::IsFighter(tk::Collider2D* collider) {
  if (!collider) return false;
  const std::string& tag = collider->gameObject()->tag;
  // The figure is required as well as the tag, so callers may use CharacterOf on the same collider
  // without a null check.
  return (tag == "Hero" || tag == "Goblin") && CharacterOf(collider);
}

int PlatformOccupant::Order(float y) { return OrderHandler::GetOrder(y); }

void PlatformOccupant::ShowNumber(tk::GameObject* panel, const std::string& text) {
  if (!panel) return;
  if (auto* t = panel->GetComponentInChildren<tk::TextMesh>(true)) t->SetText(text);
}
