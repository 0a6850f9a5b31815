/*
 * Start writes the damage on the panel and queues a set-up that, one frame later, occupies a
 * platform and sets the draw order. The first contact with a grouped character then latches isUsed
 * and passes the damage to that group.
 */
#include "mechanics/hazards/TrapBomb.h"

#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "mechanics/hazards/PlatformOccupant.h"

TK_REGISTER_COMPONENT(TrapBomb) {
  t.Field("damage", &TrapBomb::damage).Field("sr", &TrapBomb::sr).Field("explodeSFX", &TrapBomb::explodeSFX);
  t.Field("explodeImmediately", &TrapBomb::explodeImmediately).Field("numberPanel", &TrapBomb::numberPanel);
  t.Field("order", &TrapBomb::order).Field("isUsed", &TrapBomb::isUsed);
}

void TrapBomb::Start() {
  PlatformOccupant::ShowNumber(numberPanel.get(), "-" + std::to_string(damage));
  StartSequence(DoSetUp());
}

tk::Sequence TrapBomb::DoSetUp() {
  co_await tk::NextFrame();
  PlatformOccupant::Occupy(*this);
  if (sr) {
    order = PlatformOccupant::Order(transform().position().y);
    sr->SetSortingOrder(order);
  }
}

void TrapBomb::OnTriggerEnter2D(tk::Collider2D* other) {
  Character* c = PlatformOccupant::CharacterOf(other);
  // A collider without a character, or a character without a group, leaves the bomb armed, while
  // isUsed turns away further figures of the same crowd.
  if (isUsed || !c || !c->group) return;
  isUsed = true;
  BattleFx::PlayClip(explodeSFX, 1);
  BattleFx::PlayEffect(kEffectBlast, transform().position());
  if (numberPanel) numberPanel->SetActive(false);
  c->group->Explode(damage, explodeImmediately);
  // Hidden, it no longer keeps its platform on offer.
  gameObject()->SetActive(false);
}
