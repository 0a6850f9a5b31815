/*
 * Two flags decide whether the spikes hurt: `isActivated` follows the lever, and `isActive` is
 * spent by a strike and restored at the end of a move. Show and Hide bring collider, number panel
 * and cones in line with the lever state. A strike also notes its crowd in `resting_`, which
 * protects it across re-arming until its leader walks off.
 */
#include "mechanics/hazards/SpikeTrapMetal.h"

#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "mechanics/hazards/PlatformOccupant.h"

TK_REGISTER_COMPONENT(SpikeTrapMetal) {
  t.Field("damage", &SpikeTrapMetal::damage).Field("isActive", &SpikeTrapMetal::isActive);
  t.Field("isActivated", &SpikeTrapMetal::isActivated).Field("spikes", &SpikeTrapMetal::spikes);
  t.Field("cc", &SpikeTrapMetal::cc).Field("slashSFX", &SpikeTrapMetal::slashSFX);
  t.Field("numberPanel", &SpikeTrapMetal::numberPanel);
  t.Op("OnActivated", &SpikeTrapMetal::OnActivated).Op("Show", &SpikeTrapMetal::Show).Op("Hide", &SpikeTrapMetal::Hide);
}

void SpikeTrapMetal::Start() {
  PlatformOccupant::ShowNumber(numberPanel.get(), "-" + std::to_string(damage));
  if (!cc) cc = gameObject()->GetComponent<tk::CircleCollider2D>();
  // Authored spikes win; the children are searched only when the list is empty.
  if (spikes.empty())
    for (auto* s : gameObject()->GetComponentsInChildren<Spike>(true)) spikes.emplace_back(s);
  // Applies the authored state through the same path as the lever, so collider, panel and cones
  // start out in agreement.
  if (isActivated)
    Show();
  else
    Hide();
  StartSequence(DoSubscribe());
}

tk::Sequence SpikeTrapMetal::DoSubscribe() {
  // The registry empties its events when it starts: listen from the next frame on.
  co_await tk::NextFrame();
  if (GroupManager* groups = LevelContext::Of(*this).Groups()) connection_ = groups->onFinished.Connect([this] { OnFinish(); });
}

void SpikeTrapMetal::OnDisable() {
  // The connected lambda holds `this`, so it must not stay connected once the component is
  // disabled.
  connection_.Disconnect();
}

void SpikeTrapMetal::Show() {
  if (cc) cc->SetEnabled(true);
  if (numberPanel) numberPanel->SetActive(true);
  for (auto& s : spikes)
    if (s) s->Show();
}

void SpikeTrapMetal::Hide() {
  // With the collider off, figures can cross the lowered spikes without a trigger.
  if (cc) cc->SetEnabled(false);
  if (numberPanel) numberPanel->SetActive(false);
  for (auto& s : spikes)
    if (s) s->Hide();
}

void SpikeTrapMetal::OnFinish() {
  // A raised trap that struck during the move is armed again; a lowered one ends up disarmed.
  isActive = isActivated;
  if (cc) cc->SetEnabled(isActivated);
  // A re-armed trap shows its number again: the numbers on the map tell the whole truth.
  if (numberPanel) numberPanel->SetActive(isActivated);
}

void SpikeTrapMetal::OnActivated() {
  isActivated = !isActivated;
  if (isActivated)
    Show();
  else
    Hide();
}

void SpikeTrapMetal::OnTriggerEnter2D(tk::Collider2D* other) {
  if (!isActive || !isActivated || (cc && !cc->enabled()) || !PlatformOccupant::IsFighter(other)) return;
  Character* c = PlatformOccupant::CharacterOf(other);
  // The trap may have re-armed while the struck crowd's followers are still arriving; they are
  // turned away here, before the trap is spent.
  if (!c->group || c->group.get() == resting_.get()) return;
  // Spent before the delay, so the rest of the crowd cannot add further strikes during the 0.2 s.
  isActive = false;
  resting_ = c->group;
  if (numberPanel) numberPanel->SetActive(false);
  StartSequence(DoStrike(c->group));
}

tk::Sequence SpikeTrapMetal::DoStrike(tk::Ref<CharacterGroup> group) {
  co_await tk::Wait(0.2f);
  BattleFx::PlayClip(slashSFX, 1);
  // The crowd may no longer exist after the wait.
  if (group) group->OnExplode(damage);
}

void SpikeTrapMetal::OnTriggerExit2D(tk::Collider2D* other) {
  Character* c = PlatformOccupant::CharacterOf(other);
  // Only the leader's exit lifts the protection; followers leaving change nothing.
  if (c && resting_ && resting_->GetLeader() == c) resting_ = nullptr;
}
