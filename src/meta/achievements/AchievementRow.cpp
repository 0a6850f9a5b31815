/*
 * Draws one achievement card and pays its reward. SetUp copies the table entry, reads the counter
 * and claimed tiers from the save, and hands over to Show, which fills the elements and starts the
 * bar animation. Claim pays, saves the next tier and goes through SetUp again, so the card follows
 * the save. The id of the running animation is kept in fill_, so that at most one drives the bar.
 */
#include "meta/achievements/AchievementRow.h"

#include <algorithm>

#include "flow/MenuText.h"
#include "meta/achievements/AchievementSave.h"
#include "meta/rewards/RewardEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/Localization.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "state/Wallet.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(AchievementRow) {
  t.Field("id", &AchievementRow::id);
  t.Field("titleText", &AchievementRow::titleText).Field("rewardText", &AchievementRow::rewardText);
  t.Field("progressText", &AchievementRow::progressText).Field("tierText", &AchievementRow::tierText);
  t.Field("progressBar", &AchievementRow::progressBar).Field("claimBtnImg", &AchievementRow::claimBtnImg);
  t.Field("iconImg", &AchievementRow::iconImg).Field("noticeObj", &AchievementRow::noticeObj);
  t.Field("doneObj", &AchievementRow::doneObj);
  t.Field("activeSprite", &AchievementRow::activeSprite).Field("deactiveSprite", &AchievementRow::deactiveSprite);
  t.Field("canReceive", &AchievementRow::canReceive).Field("progress", &AchievementRow::progress);
  t.Field("level", &AchievementRow::level);
  t.Op("Claim", &AchievementRow::Claim);
  t.Runtime({"canReceive", "progress", "level"});
}

namespace {
constexpr std::string_view kLog = "achievements";
// One title per achievement id, each with "{0}" for the target.
constexpr const char* kTitleKeys[] = {"/Common/TitleAchievement0", "/Common/TitleAchievement1",
                                      "/Common/TitleAchievement2", "/Common/TitleAchievement3",
                                      "/Common/TitleAchievement4"};

void Sfx(SFX sound) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(sound, 1, 0);
}
void SetText(tk::Text* text, std::string value) {
  if (!text) return;
  text->key.clear();  // written by code: a key would put its own text back on enable
  text->SetText(std::move(value));
}
}  // namespace

std::string AchievementRow::Title(int id, const std::string& target, const std::string& fallback) {
  std::string format = fallback;
  if (id >= 0 && id < int(std::size(kTitleKeys)))
    if (auto* texts = tk::Localization::Instance()) {
      // "Defeat 1 boss", "Defeat 5 bosses"; an unknown target ("???") reads as many.
      std::string localized = texts->GetCounted(kTitleKeys[id], target == "1" ? 1 : 2);
      // Getting the key itself back is taken to mean that there is no text, and the fallback stays
      // in use.
      if (localized != kTitleKeys[id]) format = std::move(localized);
    }
  return MenuText::Format(format, {target});
}

std::string AchievementRow::TierText(int claimed) {
  // Converts a count of claimed tiers to the tier being worked on: 0 gives 1, 3 gives 4, and 10
  // would give 11 but is held at 10.
  const int tier = std::clamp(claimed + 1, 1, AchievementData::kTiers);
  return MenuText::Format(MenuText::Localized("/Achievements/TierText"), {std::to_string(tier)});
}

tk::Status AchievementRow::Bind(const std::string& screen) {
  tk::Status status;
  auto get = [&]<class T>(tk::Ref<T>& into, const char* path) {
    // An element already set, for example by the screen file, is kept and not searched for by
    // name.
    if (into) return;
    tk::GameObject* o = gameObject()->Find(path);
    if constexpr (std::is_same_v<T, tk::GameObject>) into = o;
    else if (o) into = o->GetComponent<T>();
    // Once status holds an error this is skipped, so one missing element is logged per card while
    // the others are still looked up.
    if (!into && status) {
      status = tk::Error{"screens/" + screen + ".json", gameObject()->name + "/" + path, "missing element"};
      tk::Log::Error(kLog, status.error().ToString());
    }
  };
  get(iconImg, "Icon");
  get(titleText, "Title");
  get(rewardText, "Reward");
  get(tierText, "Tier");
  get(progressBar, "Bar/Fill");
  get(progressText, "Bar/Count");
  get(claimBtnImg, "Claim");
  get(noticeObj, "Notice");
  get(doneObj, "Done");
  return status;
}

void AchievementRow::SetUp(const AchievementData& entry) {
  data_ = entry;
  hasData_ = true;
  id = entry.id;
  progress = AchievementSave::Progress(id);
  level = AchievementSave::Level(id);
  Show();
}

void AchievementRow::Show() {
  // An animation left running would keep writing its old count over the new one.
  if (fill_) StopSequence(fill_);
  fill_ = 0;
  const bool allClaimed = level >= AchievementData::kTiers;
  // The tables have no entry at kTiers, so the last tier is used as the index; allClaimed
  // remembers the real state for the rest of the method.
  if (allClaimed) level = AchievementData::kTiers - 1;
  const int target = data_.targets[size_t(level)];
  const int reward = data_.rewards[size_t(level)];
  SetText(titleText.get(), Title(id, allClaimed ? "???" : std::to_string(target), data_.title));
  SetText(rewardText.get(), AchievementData::RewardText(reward));
  SetText(tierText.get(), TierText(allClaimed ? AchievementData::kTiers : level));
  if (allClaimed) {
    SetCount(progress, "???", 1);
    canReceive = false;
  } else {
    canReceive = progress >= target;
    fill_ = StartSequence(DoFill(progress, target));
    // No sequence id means that no animation will run, so the final count and fill are written at
    // once.
    if (!fill_) SetCount(progress, std::to_string(target), float(progress) / float(target));
  }
  if (claimBtnImg) {
    claimBtnImg->SetSprite(canReceive ? activeSprite : deactiveSprite);
    claimBtnImg->gameObject()->SetActive(!allClaimed);
  }
  if (noticeObj) noticeObj->SetActive(canReceive);
  if (doneObj) doneObj->SetActive(allClaimed);
  if (iconImg && !data_.icon.empty()) iconImg->SetSprite(data_.icon);
}

void AchievementRow::SetCount(int value, const std::string& target, float fill) {
  SetText(progressText.get(), std::to_string(value) + "/" + target);
  if (progressBar) progressBar->SetFillAmount(fill);
}

// Animates the count and bar from 0 to the saved counter. Each frame keeps 0.85 of the remaining
// gap: for 10 the values run 0, 1.5, 2.775 and so on. The approach never arrives exactly, so the
// loop stops once the gap is about 0.04. A counter of 0 skips the loop altogether.
tk::Sequence AchievementRow::DoFill(int to, int target) {
  const std::string targetText = std::to_string(target);
  SetCount(0, targetText, 0);
  co_await tk::WaitRealtime{kFillDelay};
  for (float v = 0; v < float(to) - 0.04f; v = float(to) + (v - float(to)) * kFillKeep) {
    SetCount(int(v), targetText, v / float(target));
    co_await tk::NextFrame();
  }
  // Writes the exact end value, because int(v) cuts 9.95 down to 9.
  SetCount(to, targetText, float(to) / float(target));
  // Clears the id so that Show does not try to stop a finished sequence.
  fill_ = 0;
}

void AchievementRow::Claim() {
  if (!hasData_ || !canReceive) {
    Sfx(SFX::wrong);
    return;
  }
  canReceive = false;  // a second press before the card is shown again pays nothing
  if (noticeObj) noticeObj->SetActive(false);
  // Reward, payment and the analytics event all use the old level, so they must come before SetUp
  // replaces it.
  const int reward = data_.rewards[size_t(level)];
  const bool coins = AchievementData::IsCoinReward(reward);
  // The reward flight starts at the claim button, or at the card itself when no button is bound.
  tk::Ref<tk::GameObject> from = claimBtnImg ? claimBtnImg->gameObject() : gameObject();
  if (RewardEffect::Instance)
    RewardEffect::Instance->SetUp(coins ? RewardEffect::kMaxIcons : reward, from, true, coins ? 4 : 3, 0, coins ? 0 : 1);
  if (coins) Wallet::AddCoins(reward);
  else Wallet::AddGems(reward);
  if (AnalyticsManager::Instance)
    AnalyticsManager::Instance->LogEvent("Achievement_Claim_" + std::to_string(id) + "_" +
                                         AnalyticsManager::GetLevel(level));
  // Must be saved before SetUp, which reads the level back; otherwise the tier just paid would
  // become claimable again. If the counter already covers the next target, the card is claimable
  // at once: a counter of 6 with targets 1 and 5 allows two claims in a row.
  AchievementSave::SetLevel(id, level + 1);
  SetUp(data_);
  Sfx(SFX::correct);
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
}
