/*
 * A one-shot trap: it claims its platform a frame after Start, and the first fighter with a crowd
 * spends it, which frees the platform, poisons the crowd and shrinks the cloud.
 */
#include "mechanics/hazards/PoisonGas.h"

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "mechanics/hazards/PlatformOccupant.h"

TK_REGISTER_COMPONENT(PoisonGas) {
  t.Field("damage", &PoisonGas::damage).Field("isActive", &PoisonGas::isActive);
  t.Field("numberPanel", &PoisonGas::numberPanel).Field("cloud", &PoisonGas::cloud);
}

void PoisonGas::Start() {
  PlatformOccupant::ShowNumber(numberPanel.get(), "-" + std::to_string(damage));
  StartSequence(DoOccupy());
}

tk::Sequence PoisonGas::DoOccupy() {
  co_await tk::NextFrame();
  PlatformOccupant::Occupy(*this);
}

void PoisonGas::OnTriggerEnter2D(tk::Collider2D* other) {
  if (!isActive || !PlatformOccupant::IsFighter(other)) return;
  Character* c = PlatformOccupant::CharacterOf(other);
  // A figure without a crowd leaves the gas unspent for the next one.
  if (!c->group) return;
  isActive = false;
  if (numberPanel) numberPanel->SetActive(false);
  PlatformOccupant::Release(*this);
  c->group->OnPoison(damage);
  StartSequence(DoFade());
}

tk::Sequence PoisonGas::DoFade() {
  if (!cloud) co_return;
  for (int i = 0; i < 20; ++i) {
    tk::Vec2 s = cloud->transform().localScale();
    // Shrinks by a tenth per frame; after 20 frames about 12% of the size is left, and the cloud
    // is then switched off.
    cloud->transform().SetLocalScale(s * 0.9f);
    co_await tk::NextFrame();
  }
  cloud->SetActive(false);
}
