/*
 * Gives motionless pickups their kind, their crowd and a fixed sprite order.
 */
#include "battle/StandingPickup.h"

#include "battle/CharacterGroup.h"
#include "battle/OrderHandler.h"

TK_REGISTER_COMPONENT(StandingPickup) { t.Field("sr", &StandingPickup::sr); }

void StandingPickup::Awake() {
  DecideKind();
  GetTransform();
  group = gameObject()->GetComponentInParent<CharacterGroup>();
}

void StandingPickup::SortSprite() {
  sr = gameObject()->GetComponentInChildren<tk::SpriteRenderer>(true);
  // Computed once at creation; Update is empty, so a later move would not re-sort the sprite.
  order = OrderHandler::GetOrder(transform().position().y);
  if (sr) sr->SetSortingOrder(order);
}
