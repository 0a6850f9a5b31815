// RewardPanel: a hero skin or a bag of coins offered to the player.
//  - End-of-level form, SetUp(reward, ad): opened by the bonus ring of the win screen. It offers a
//    random skin the player can only get here or in the shop (not owned, not a daily-gift or wheel
//    skin); with none left it offers `reward` coins (500 to 1000 in hundreds when -1). With `ad`
//    the player claims through a rewarded ad (Get) or declines (Skip); without, Claim pays at once.
//  - Given form, SetUpSkin(skin): from the daily gift and the wheel. The skin is owned and worn at
//    once (1000 coins instead when it is already owned); Claim only closes with a celebration.
//
// Lifetime: a panel under the registry (assets/screens/RewardPanel.json), single Instance from
// PostInit. The back key and Skip close without paying in the end-of-level form.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/Text.h"
#include "ui/DialogPanel.h"

class RewardPanel : public DialogPanel {
  TK_COMPONENT(RewardPanel, DialogPanel)
 public:
  static inline RewardPanel* Instance = nullptr;
  ~RewardPanel() override { if (Instance == this) Instance = nullptr; }

  tk::Ref<tk::SkeletonAnimation> anim;  // "Box/Hero"
  tk::Ref<tk::GameObject> coinObj;      // "Box/Coins"
  tk::Ref<tk::Text> coinText;           // "Box/Coins/Value"
  tk::Ref<tk::GameObject> getBtn;       // "Box/Get": claim with an ad
  tk::Ref<tk::GameObject> skipBtn;      // "Box/Skip"
  tk::Ref<tk::GameObject> claimBtn;     // "Box/Claim": claim without an ad
  tk::Ref<tk::Text> titleText;          // "Box/Title": a new hero, or bonus coins
  int skin = -1;  // the skin offered, -1 for coins
  int coin = -1;  // the coins offered
  bool given = false;  // the given form: the skin (or its coins) is already the player's

  tk::Status PostInit() override;

  // The end-of-level form (see above).
  void SetUp(int reward, bool ad);
  // The given form (see above).
  void SetUpSkin(int skinId);
  // Get: a rewarded ad, then the claim on success (a failed ad changes nothing).
  void Claim();
  // Claim: pays what is offered (the given form's coins too), celebrates and closes.
  void OnClaim();
  // Skip: closes without paying.
  void Skip();
  // The back key: the given form claims (its coins are the player's), the other form skips.
  void OnBack() override;

  // Skins the end-of-level form may offer: id 1 and up, not owned, not from the gift or wheel.
  static std::vector<int> Candidates();

 private:
  void ShowHero(int skinId);
  void ShowCoins(int amount);
  static void Redress();
};
