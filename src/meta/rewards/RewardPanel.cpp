/*
 * Offers a skin or coins, and hands the prize over when claimed. SetUp and SetUpSkin fill the
 * shared state `skin`, `coin` and `given`, and OnClaim reads it to decide what is still owed.
 * Claim puts a rewarded ad in front of OnClaim, while Skip closes without touching the prize. A
 * non-negative `skin` means a hero is on offer; otherwise `coin` holds the amount.
 */
#include "meta/rewards/RewardPanel.h"

#include "ui/home/Home.h"
#include "meta/rewards/RewardEffect.h"
#include "meta/shop/ItemList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"
#include "ui/ResultPanel.h"

TK_REGISTER_COMPONENT(RewardPanel) {
  t.Field("skin", &RewardPanel::skin).Field("coin", &RewardPanel::coin).Field("given", &RewardPanel::given);
  t.Op("SetUp", &RewardPanel::SetUp).Op("SetUpSkin", &RewardPanel::SetUpSkin).Op("Claim", &RewardPanel::Claim);
  t.Op("OnClaim", &RewardPanel::OnClaim).Op("Skip", &RewardPanel::Skip);
  t.Runtime({"skin", "coin", "given"});
}

namespace {
constexpr std::string_view kLog = "reward";

void Shown(tk::Ref<tk::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

tk::Status RewardPanel::PostInit() {
  Instance = this;
  tk::Status status;
  // The list binds each part before the loop looks at the results, so one missing part does not
  // keep the others from binding; the first failure is the one returned.
  for (tk::Status s : {Bind("Box/Hero", anim), BindObject("Box/Coins", coinObj), Bind("Box/Coins/Value", coinText),
                       BindObject("Box/Get", getBtn), BindObject("Box/Skip", skipBtn), BindObject("Box/Claim", claimBtn), Bind("Box/Title", titleText)})
    if (!s && status) status = s;
  return status;
}

std::vector<int> RewardPanel::Candidates() {
  std::vector<int> out;
  for (const Item& item : ItemList::Shared().Get(ItemList::kSkinType))
    if (item.id >= 1 && !item.isDailyGift && !item.isSpin && !PrefInfo::IsUnlocked(item.id, ItemList::kSkinType))
      out.push_back(item.id);
  return out;
}

void RewardPanel::ShowHero(int skinId) {
  if (coinObj) coinObj->SetActive(false);
  if (titleText) {
    titleText->key = "/Reward/Title";
    titleText->Refresh();
  }
  if (!anim) return;
  anim->gameObject()->SetActive(true);
  anim->SetSkin(std::to_string(skinId));
  anim->SetAnimation(0, "fight", false);
  // The upper bound is exclusive, so this picks attack2 to attack7. The queue plays fight, then
  // the attack, then loops idle.
  anim->AddAnimation(0, "attack" + std::to_string(tk::Random::Global().Range(2, 8)), false, 0);
  anim->AddAnimation(0, "idle", true, 0);
}

void RewardPanel::ShowCoins(int amount) {
  // Clearing `skin` is what sends OnClaim down its coin branch.
  skin = -1;
  coin = amount;
  if (anim) anim->gameObject()->SetActive(false);
  if (coinObj) coinObj->SetActive(true);
  if (titleText) {
    titleText->key = "/Reward/CoinTitle";
    titleText->Refresh();
  }
  if (coinText) coinText->SetText("+" + std::to_string(amount) + "<sprite=0>");
}

void RewardPanel::SetUp(int reward, bool ad) {
  given = false;
  Show();
  const std::vector<int> candidates = Candidates();
  if (candidates.empty()) {
    // Range(5, 11) yields 5 to 10, hence 500 to 1000 coins. The `reward` argument goes unused
    // while a skin can still be offered.
    ShowCoins(reward == -1 ? tk::Random::Global().Range(5, 11) * 100 : reward);
  } else {
    skin = candidates[size_t(tk::Random::Global().Range(0, int(candidates.size())))];
    coin = -1;
    ShowHero(skin);
  }
  Shown(getBtn, ad);
  Shown(skipBtn, ad);
  Shown(claimBtn, !ad);
}

void RewardPanel::SetUpSkin(int skinId) {
  given = true;
  Show();
  Shown(getBtn, false);
  Shown(skipBtn, false);
  Shown(claimBtn, true);
  // An owned skin turns into 1000 coins, which are not yet in the wallet: OnClaim pays them when
  // the player closes the panel.
  if (PrefInfo::IsUnlocked(skinId, ItemList::kSkinType)) {
    ShowCoins(1000);
    return;
  }
  skin = skinId;
  coin = -1;
  ShowHero(skin);
  // Unlocked and worn before any button is pressed, so OnClaim must not grant it again; `given`
  // tells it so.
  PrefInfo::SetUnlocked(skin, 1, ItemList::kSkinType);
  PrefInfo::SetCurrentSkin(skin, ItemList::kSkinType);
  Redress();
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::win2, 1);
}

// Both callers save the new current skin first, then have the home and result screens update their
// heroes.
void RewardPanel::Redress() {
  if (Home::Instance) Home::Instance->SetSkin();
  if (ResultPanel::Instance) ResultPanel::Instance->UpdateHero();
}

void RewardPanel::Claim() {
  if (!IsOpen()) return;
  if (!MasterControl::Instance) {
    tk::Log::Warn(kLog, "no ad service: the reward stays offered");
    return;
  }
  // The ad's answer may come after the panel has closed or gone, so the callback holds a Ref and
  // checks it and IsOpen again before paying.
  tk::Ref<RewardPanel> self(this);
  MasterControl::Instance->ShowRewardedAd([self](bool ok) {
    RewardPanel* panel = self.get();
    if (!ok || !panel || !panel->IsOpen()) return;
    // Logged ahead of OnClaim, which resets `skin` to -1.
    if (panel->skin >= 0 && AnalyticsManager::Instance)
      AnalyticsManager::Instance->LogEvent("ENDGAME_REWARD_SKIN_" + AnalyticsManager::GetLevel(panel->skin));
    panel->OnClaim();
  });
}

void RewardPanel::OnClaim() {
  if (!IsOpen()) return;
  if (skin < 0) {
    if (coin > 0) {
      // The flight is for show: ten icons whatever the amount, toward target 4 in the given form
      // and 0 otherwise. The wallet is credited even when there is no effect object.
      if (RewardEffect::Instance) RewardEffect::Instance->SetUp(10, coinObj, true, given ? 4 : 0, 0, 0);
      Wallet::AddCoins(coin);
    }
  } else if (!given) {
    if (anim) anim->SetAnimation(0, "win", true);
    PrefInfo::SetUnlocked(skin, 1, ItemList::kSkinType);
    PrefInfo::SetCurrentSkin(skin, ItemList::kSkinType);
    Redress();
  }
  // With both cleared, a further call finds nothing left to pay.
  skin = -1;
  coin = -1;
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::win2, 1);
  Close();
}

void RewardPanel::Skip() {
  if (!IsOpen()) return;
  Close();
}

void RewardPanel::OnBack() {
  if (given) OnClaim();
  else Skip();
}
