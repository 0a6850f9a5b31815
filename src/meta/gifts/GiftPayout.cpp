/*
 * Pays a reward by its currency, treating the flying icons and dialogs as optional: coins, gems
 * and hints are credited even when those are absent. A skin is the exception, since the reward
 * panel itself hands it over.
 */
#include "meta/gifts/GiftPayout.h"

#include <algorithm>

#include "mechanics/hints/HintManager.h"
#include "meta/rewards/RewardEffect.h"
#include "meta/rewards/RewardPanel.h"
#include "platform/core/Log.h"
#include "platform/text/Localization.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"
#include "ui/MessagePanel.h"

void GiftPayout::Pay(const RewardData& reward, tk::Ref<tk::GameObject> from, bool quick) {
  switch (reward.currency) {
    case Currency::Gold:
      if (RewardEffect::Instance) RewardEffect::Instance->SetUp(10, from, quick, kCoinTarget, 0, 0);
      // Credited at once, without waiting for the icons to land.
      Wallet::AddCoins(reward.amount);
      return;
    case Currency::Gem:
      // The cap limits only the icons: 25 gems fly as 10 but add 25.
      if (RewardEffect::Instance)
        RewardEffect::Instance->SetUp(std::min(reward.amount, 10), from, quick, kGemTarget, 0, 1);
      Wallet::AddGems(reward.amount);
      return;
    case Currency::Hint: {
      // Without a manager the saved count is raised directly, so the hints are not lost.
      if (HintManager::Instance) HintManager::Instance->AddHint(reward.amount);
      else PrefInfo::SetHint(PrefInfo::GetHint() + reward.amount);
      std::string format = "{0}<sprite=1>";
      if (tk::Localization* texts = tk::Localization::Instance()) format = texts->Get("/Common/ReceiveHint");
      // The 3 is the length of the mark; a text without it is shown unchanged.
      if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, std::to_string(reward.amount));
      if (MessagePanel::Instance) MessagePanel::Instance->SetUp(format, "MESSAGE", false);
      return;
    }
    case Currency::Skin:
      if (RewardPanel::Instance) RewardPanel::Instance->SetUpSkin(reward.amount);
      else tk::Log::Error("gifts", "no reward panel: skin " + std::to_string(reward.amount) + " not given");
      return;
  }
}
