// AchievementRow: one card of the achievements list: the icon, the title of the tier being
// worked on, its reward, the progress bar and count toward its target, the claim button (bright
// when the tier is reached) with the card's claimable mark, the tier reached so far and the
// claimed mark once every tier is paid.
//
// Lifetime: a component on a card of assets/screens/AchievementPanel.json, owned by that screen.
// The panel calls SetUp with the card's table entry each time it opens; Claim is the claim
// button's operation. Both are safe on a card whose elements are not all bound (they skip what
// is missing) and before SetUp (Claim then refuses).
#pragma once
#include <string>

#include "meta/achievements/AchievementData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AchievementRow : public tk::Component {
  TK_COMPONENT(AchievementRow, tk::Component)
 public:
  // Seconds before the bar starts filling, and the part of the gap kept each frame.
  static constexpr float kFillDelay = 0.2f, kFillKeep = 0.85f;

  int id = 0;
  tk::Ref<tk::Text> titleText, rewardText, progressText, tierText;
  tk::Ref<tk::Image> progressBar, claimBtnImg, iconImg;
  tk::Ref<tk::GameObject> noticeObj;  // the card's claimable mark
  tk::Ref<tk::GameObject> doneObj;    // the claimed mark, shown once every tier is paid
  std::string activeSprite = "art/ui/achievements/claim_on.svg";
  std::string deactiveSprite = "art/ui/achievements/claim_off.svg";
  bool canReceive = false;
  int progress = 0;
  int level = 0;

  // Binds the card's elements by name (Icon, Title, Reward, Tier, Bar/Fill, Bar/Count, Claim,
  // Notice, Done); the Error names `screen` and the first missing one.
  tk::Status Bind(const std::string& screen);
  // Shows the entry's current tier from the saved counter and claimed tiers, and restarts the
  // bar's fill from 0. Callable while the card is active (the fill needs a running card).
  void SetUp(const AchievementData& entry);
  // Pays the reached tier once (coins above 10, else gems, with the reward flight), saves the
  // next tier and shows it; refused with the "wrong" sound when the tier is not reached.
  void Claim();

  // The localized title of achievement `id` filled with `target`; `fallback` when the texts
  // have no title for it.
  static std::string Title(int id, const std::string& target, const std::string& fallback);
  // The tier line for a number of claimed tiers: the tier being worked on counted from 1 ("Tier 1"
  // before any claim), the last tier once all are claimed.
  static std::string TierText(int claimed);
  bool HasData() const { return hasData_; }
  const AchievementData& data() const { return data_; }

 private:
  void Show();
  void SetCount(int value, const std::string& target, float fill);
  tk::Sequence DoFill(int to, int target);
  AchievementData data_;
  bool hasData_ = false;
  tk::SequenceId fill_ = 0;
};
