// DailyRewardPanel: the daily gift, a strip of seven day cards. One card a day can be claimed:
// the day after the streak, once the last claim was on an earlier date. Claiming day 7 starts
// the week again at day 1; missed days do not reset the streak. On the very first day there is
// nothing to claim (the first read of the last claim date writes today). A clock set back to
// before the last claim never pays twice: the last claim is moved to today, so the next card
// opens tomorrow.
//
// Lifetime: a panel under the registry (assets/screens/DailyRewardPanel.json), single Instance
// from PostInit; the prizes come from `dataPath` (docs/meta-data.md). Opened from the home
// screen's gift button and the shop's daily-gift skin; it holds the home screen's busy latch
// while open. The back key and the close button close it.
#pragma once
#include <string>
#include <vector>

#include "meta/gifts/RewardData.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DialogPanel.h"

class DailyRewardPanel : public DialogPanel {
  TK_COMPONENT(DailyRewardPanel, DialogPanel)
 public:
  static inline DailyRewardPanel* Instance = nullptr;
  ~DailyRewardPanel() override { if (Instance == this) Instance = nullptr; }
  static constexpr int kDays = 7;

  std::string dataPath = "data/DailyRewards.json";
  std::vector<RewardData> rewardDatas;  // one a day
  std::vector<tk::Ref<tk::Image>> days;  // "Box/Days/Day<i>"
  tk::Ref<tk::GameObject> claimBtn;      // "Box/Claim"
  tk::Ref<tk::GameObject> claimGreyBtn;  // "Box/ClaimGrey"
  tk::Ref<tk::Text> timeText;            // "Box/ClaimGrey/Time"
  std::string currentSprite = "art/ui/gifts/day_today.svg";
  std::string lockSprite = "art/ui/gifts/day_taken.svg";
  std::string unlockSprite = "art/ui/gifts/day_waiting.svg";
  std::string coinSprite = "art/ui/coin.svg";
  float a = 0;            // pulse phase of today's card
  float countdown = 0;    // seconds to the next countdown refresh

  tk::Status PostInit() override;
  void Update() override;

  // The home screen's gift button: nothing while the home screen is busy.
  void SetUp();
  // Redraws the cards and the claim buttons from the saved streak and date.
  void Refresh();
  // Claims today's card; nothing when nothing is claimable.
  void Claim();
  // A card pressed: claims when it is today's card.
  void PressDay(int day);
  // "Come back tomorrow" (the greyed claim button).
  void ShowMessage();
  void Deactive() override;

  // The saved streak, 0..6 (a damaged value is logged and held to that range).
  static int Streak();
  // Whether a card can be claimed now (see above for the first day and a clock set back).
  static bool ClaimOpen();
  // The countdown to the next local midnight: `format` with {0} hours, {1} minutes, {2} seconds
  // (two digits each).
  static std::string TimeLeft(const tk::DateTime& now, std::string format);

 private:
  int Today() const;  // the claimable day, or -1
};
