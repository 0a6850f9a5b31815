/*
 * Sorts the pickup's sprite and starts its sparkle on creation.
 */
#include "battle/Shield.h"

TK_REGISTER_COMPONENT(Shield) { t.Field("ps", &Shield::ps); }

void Shield::Awake() {
  StandingPickup::Awake();
  SortSprite();
  ps = gameObject()->GetComponentInChildren<ParticlePuff>(true);
  if (ps) ps->Play();
}
