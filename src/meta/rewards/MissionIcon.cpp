/*
 * Puts a caller-chosen plate and kind picture on one stop, looking up both images on first use and
 * keeping them; either may be missing, and the other is then still set.
 */
#include "meta/rewards/MissionIcon.h"

#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(MissionIcon) {
  t.Field("currentSprite", &MissionIcon::currentSprite).Field("lockSprite", &MissionIcon::lockSprite);
  t.Field("unlockSprite", &MissionIcon::unlockSprite).Field("panelImg", &MissionIcon::panelImg);
  t.Field("iconImg", &MissionIcon::iconImg);
}

void MissionIcon::Set(const std::string& plate, const std::string& icon) {
  if (!panelImg) panelImg = tk::Ref<tk::Image>(gameObject()->GetComponent<tk::Image>());
  if (!iconImg)
    if (tk::GameObject* o = gameObject()->Find("Icon")) iconImg = tk::Ref<tk::Image>(o->GetComponent<tk::Image>());
  if (panelImg) panelImg->SetSprite(plate);
  if (iconImg) iconImg->SetSprite(icon);
}
