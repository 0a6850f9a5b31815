/*
 * Opens and closes a screen together with its sound and its place on the back-button stack. Show
 * goes through Active, and the back key goes through OnBack and Close to Hide, so a subclass
 * override along the way is still reached. Hide only starts the close when there is an animator;
 * Deactive then switches the object off.
 */
#include "ui/framework/Panel.h"

#include "presentation/sound/SoundManager.h"

#include "platform/core/Log.h"
#include "ui/framework/BackButtonController.h"

std::function<void(const Panel&, PanelSound, float)> Panel::playSound = [](const Panel&, PanelSound sound, float volume) {
  if (SoundManager::Instance)
    SoundManager::Instance->PlaySFX(sound == PanelSound::Open ? SFX::popUpOpen : SFX::popUpClose, volume, 0);
};

TK_REGISTER_COMPONENT(Panel) {
  t.Field("ani", &Panel::ani).Field("overrideBack", &Panel::overrideBack);
  t.Op("Show", &Panel::Show).Op("Hide", &Panel::Hide).Op("Deactive", &Panel::Deactive);
  t.Op("Active", &Panel::Active).Op("ShowAfterAd", &Panel::ShowAfterAd).Op("Close", &Panel::Close);
  t.Op("OnBack", &Panel::OnBack);
}

void Panel::PlaySound(PanelSound sound, float volume) const {
  if (playSound) playSound(*this, sound, volume);
}

tk::Status Panel::Init() {
  if (!ani) ani = GetComponent<tk::Animator>();
  _transform = &transform();
  // Set before PostInit, so a panel whose binding fails still counts as initialised and
  // PanelManager does not try it again.
  initialised_ = true;
  return PostInit();
}

void Panel::Show() {
  PlaySound(PanelSound::Open, 0.5f);
  Active();
}

void Panel::Active() {
  if (auto* back = BackButtonController::Instance) back->Register(this, overrideBack);
  else tk::Log::Warn("ui", gameObject()->Path() + ": no BackButtonController, the back key will not close it");
  gameObject()->SetActive(true);
  // The override counts for one opening; the next Show needs it set again.
  overrideBack = false;
}

void Panel::Hide() {
  PlaySound(PanelSound::Close, 0.5f);
  if (auto* back = BackButtonController::Instance) back->UnRegister(this);
  if (ani) ani->SetTrigger("Close");
  else Deactive();  // nothing would ever switch it off
}

void Panel::Close() { Hide(); }

void Panel::Deactive() { gameObject()->SetActive(false); }

void Panel::ShowAfterAd() {}

void Panel::OnBack() { Close(); }
