/*
 * Sells one decoration and keeps its button in step with the saved unlock state. Buy takes one of
 * two ways, a rewarded ad that answers later through a callback or coins paid at once, and both
 * end in Unlock. Unlock saves the ownership, redraws the button, reveals the matching groups on
 * the island and closes the strip. Nothing is cached here: Owned reads the saved state each time.
 */
#include "meta/build/DecoBuyButton.h"

#include "meta/build/BuildDecoPanel.h"
#include "meta/build/BuildModeController.h"
#include "meta/build/DecoTreeGroup.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"

TK_REGISTER_COMPONENT(DecoBuyButton) {
  t.Field("id", &DecoBuyButton::id).Field("type", &DecoBuyButton::type).Field("price", &DecoBuyButton::price);
  t.Field("isAd", &DecoBuyButton::isAd).Field("disableSprite", &DecoBuyButton::disableSprite);
  t.Op("Buy", &DecoBuyButton::Buy).Op("Owned", &DecoBuyButton::Owned);
}

bool DecoBuyButton::Owned() const { return PrefInfo::IsUnlocked(id, type); }

void DecoBuyButton::OnEnable() { Refresh(); }

void DecoBuyButton::Refresh() {
  tk::GameObject* o = gameObject();
  const bool owned = Owned();
  if (tk::GameObject* ad = o->Find("Ad")) ad->SetActive(isAd && !owned);
  if (tk::GameObject* p = o->Find("Price"))
    if (auto* t = p->GetComponent<tk::Text>()) {
      t->key.clear();
      t->SetText(owned ? BuildModeController::Localized("/Common/Selected")
                       : isAd ? BuildModeController::Localized("/Shop/WatchAdText") : std::to_string(price) + "<sprite=0>");
    }
  if (owned)
    if (auto* img = o->GetComponent<tk::Image>()) img->SetSprite(disableSprite);
}

void DecoBuyButton::Buy() {
  if (Owned()) return;
  // Holds the bare this, so the ad callback may call it only after its Ref has shown that the
  // button still exists.
  auto event = [this] {
    if (AnalyticsManager::Instance)
      AnalyticsManager::Instance->LogEvent("DecoPanel_Buy_" + AnalyticsManager::GetLevel(type) + "_" + AnalyticsManager::GetLevel(id));
  };
  if (isAd) {
    if (!MasterControl::Instance) return;
    // The ad may end after the button is gone; the Ref then gives null and the callback stops.
    tk::Ref<DecoBuyButton> self(this);
    MasterControl::Instance->ShowRewardedAd([self, event](bool ok) {
      DecoBuyButton* b = self.get();
      // Ownership is asked again because it may have changed since the ad was requested.
      if (!ok || !b || b->Owned()) return;
      if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::purchase, 1);
      event();
      b->Unlock();
    });
    return;
  }
  // With a price of 100, 99 coins end here silently and exactly 100 buy it, leaving 0.
  if (Wallet::Coins() < price) return;
  Wallet::AddCoins(-price);
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::purchase, 1);
  event();
  Unlock();
}

void DecoBuyButton::Unlock() {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::correct, 1);
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
  // Saved first, because Refresh reads the ownership back to choose the text and picture.
  PrefInfo::SetUnlocked(id, 1, type);
  Refresh();
  for (DecoTreeGroup* g : DecoTreeGroup::Of(id, type)) g->Reveal();
  if (BuildDecoPanel::Instance) BuildDecoPanel::Instance->Close();
}
