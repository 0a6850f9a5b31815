/*
 * Occupies a platform one frame after start, then answers each contact by a grouped character with
 * sound, splash, release of the platform and OnCured on that group.
 */
#include "mechanics/hazards/Waterfall.h"

#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "mechanics/hazards/PlatformOccupant.h"

TK_REGISTER_COMPONENT(Waterfall) { t.Field("clip", &Waterfall::clip); }

void Waterfall::Start() { StartSequence(DoOccupy()); }

tk::Sequence Waterfall::DoOccupy() {
  co_await tk::NextFrame();
  PlatformOccupant::Occupy(*this);
}

void Waterfall::OnTriggerEnter2D(tk::Collider2D* other) {
  Character* c = PlatformOccupant::CharacterOf(other);
  // No latch is kept, so every figure of a crowd runs the lines below.
  if (!c || !c->group) return;
  BattleFx::PlayClip(clip, 1);
  BattleFx::PlayEffect(kEffectSplash, transform().position());
  PlatformOccupant::Release(*this);
  c->group->OnCured();
}
