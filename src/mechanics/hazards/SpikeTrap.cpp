/*
 * A single-use trap: the first fighter with a crowd spends it at once, and DoStrike plays out the
 * break, frees the platform and deals the damage after a delay.
 */
#include "mechanics/hazards/SpikeTrap.h"

#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "mechanics/hazards/PlatformOccupant.h"

TK_REGISTER_COMPONENT(SpikeTrap) {
  t.Field("damage", &SpikeTrap::damage).Field("isActive", &SpikeTrap::isActive);
  t.Field("brokenSprite", &SpikeTrap::brokenSprite).Field("srs", &SpikeTrap::srs);
  t.Field("breakSFX", &SpikeTrap::breakSFX).Field("slashSFX", &SpikeTrap::slashSFX);
  t.Field("ps", &SpikeTrap::ps).Field("numberPanel", &SpikeTrap::numberPanel);
}

void SpikeTrap::Start() {
  PlatformOccupant::ShowNumber(numberPanel.get(), "-" + std::to_string(damage));
  if (!ps) ps = gameObject()->GetComponentInChildren<tk::ParticleSystem>(true);
  StartSequence(DoOccupy());
}

tk::Sequence SpikeTrap::DoOccupy() {
  co_await tk::NextFrame();
  PlatformOccupant::Occupy(*this);
}

void SpikeTrap::OnTriggerEnter2D(tk::Collider2D* other) {
  if (!isActive || !PlatformOccupant::IsFighter(other)) return;
  Character* c = PlatformOccupant::CharacterOf(other);
  if (!c->group) return;
  // Cleared here and not in DoStrike, so figures that follow during the 0.3 s wait cannot start a
  // second strike.
  isActive = false;
  StartSequence(DoStrike(c->group));
}

tk::Sequence SpikeTrap::DoStrike(tk::Ref<CharacterGroup> group) {
  co_await tk::Wait(0.3f);
  if (ps) ps->Play();
  BattleFx::PlayClip(breakSFX, 1);
  BattleFx::PlayClip(slashSFX, 1);
  // An empty `brokenSprite` leaves the cones as they are.
  for (auto& sr : srs)
    if (sr && !brokenSprite.empty()) sr->SetSprite(brokenSprite);
  if (numberPanel) numberPanel->SetActive(false);
  PlatformOccupant::Release(*this);
  // The crowd may be gone after the wait; the trap still breaks and releases its platform, but
  // nobody is hurt.
  if (group) group->OnExplode(damage);
}
