/*
 * Plays a placed particle system, whose playing state marks it busy.
 */
#include "presentation/effects/FirePS.h"

TK_REGISTER_COMPONENT(FirePS) { t.Field("ps", &FirePS::ps); }

void FirePS::Active(tk::Vec2 pos) {
  transform().SetLocalPosition(pos);
  gameObject()->SetActive(true);
  if (ps) ps->Play();
}
