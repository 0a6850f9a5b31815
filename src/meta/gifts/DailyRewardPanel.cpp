/*
 * Works out from the saved streak and last claim date which card can be claimed, draws the strip
 * to match, and pays that card. The decisions go through Today(), which joins ClaimOpen() and
 * Streak() into a day index or -1 and is computed anew at each use. Claim saves the new date and
 * streak, pays through GiftPayout and redraws. SetUp takes Home's isStarted latch, and Deactive
 * has to give it back.
 */
#include "meta/gifts/DailyRewardPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/home/Home.h"
#include "meta/gifts/DailyGiftNotice.h"
#include "meta/gifts/GiftPayout.h"
#include "meta/gifts/RewardTable.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "state/PrefInfo.h"
#include "ui/MessagePanel.h"

TK_REGISTER_COMPONENT(DailyRewardPanel) {
  t.Field("dataPath", &DailyRewardPanel::dataPath).Field("currentSprite", &DailyRewardPanel::currentSprite);
  t.Field("lockSprite", &DailyRewardPanel::lockSprite).Field("unlockSprite", &DailyRewardPanel::unlockSprite);
  t.Field("coinSprite", &DailyRewardPanel::coinSprite);
  t.Op("SetUp", &DailyRewardPanel::SetUp).Op("Refresh", &DailyRewardPanel::Refresh);
  t.Op("Claim", &DailyRewardPanel::Claim).Op("PressDay", &DailyRewardPanel::PressDay);
  t.Op("ShowMessage", &DailyRewardPanel::ShowMessage);
  t.StaticOp("Streak", &DailyRewardPanel::Streak).StaticOp("ClaimOpen", &DailyRewardPanel::ClaimOpen);
}

namespace {
constexpr std::string_view kLog = "gifts";

// Pads to two digits for values from 0 up; TimeLeft clamps its seconds so that no negative number
// gets here.
std::string Two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string Format3(std::string format, const std::string& a, const std::string& b, const std::string& c) {
  const std::string args[] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // Replaces the first occurrence of each mark; a translation that leaves one out just loses
    // that value.
    if (auto at = format.find(mark); at != std::string::npos) format.replace(at, mark.size(), args[i]);
  }
  return format;
}
}  // namespace

tk::Status DailyRewardPanel::PostInit() {
  Instance = this;
  tk::Status status;
  if (rewardDatas.empty()) {
    auto table = RewardTable::Load(dataPath);
    if (table) rewardDatas = std::move(table->rewards);
    else status = table.error();
  }
  // The count is checked before the resize below hides it, and only when loading succeeded, so a
  // load error is not overwritten.
  if (status && int(rewardDatas.size()) != kDays)
    status = tk::Error{dataPath, "rewards", "needs " + std::to_string(kDays) + " days, has " + std::to_string(rewardDatas.size())};
  // Pads a short table and cuts a long one, so a day index below kDays is valid whatever the file
  // held. With five entries, days 6 and 7 become 100 coins each.
  rewardDatas.resize(size_t(kDays), RewardData{100, Currency::Gold, coinSprite});
  days.clear();
  for (int i = 0; i < kDays; ++i) {
    tk::Ref<tk::Image> day;
    // Only the first error is kept, but binding goes on. A card that is not found still takes its
    // place in the list, so that index i stays day i.
    if (auto s = Bind("Box/Days/Day" + std::to_string(i), day); !s && status) status = s;
    days.push_back(day);
  }
  for (tk::Status s : {BindObject("Box/Claim", claimBtn), BindObject("Box/ClaimGrey", claimGreyBtn),
                       Bind("Box/ClaimGrey/Time", timeText)})
    if (!s && status) status = s;
  return status;
}

int DailyRewardPanel::Streak() {
  const int s = PrefInfo::GetDailyStreak();
  if (s >= 0 && s < kDays) return s;
  // A saved 9 is read as 6 and a saved -2 as 0. The held value is written back, so the damaged one
  // does not have to be corrected on each read.
  const int held = std::clamp(s, 0, kDays - 1);
  tk::Log::Warn(kLog, "DailyStreek: " + std::to_string(s) + " is outside 0..6, read as " + std::to_string(held));
  PrefInfo::SetDailyStreak(held);
  return held;
}

bool DailyRewardPanel::ClaimOpen() {
  const tk::DateTime today = tk::Clock::Now().Date();
  const tk::DateTime last = PrefInfo::GetLastRewardTime().Date();
  if (last > today) {
    tk::Log::Warn(kLog, "the last daily gift was claimed after today (the clock moved back): it counts as today");
    // Despite its name, the setter stores the last claim date. With a last claim on the 10th and a
    // clock now at the 8th, the 8th is stored and the next card opens on the 9th, not the 11th.
    PrefInfo::SetNextRewardTime(today);
    return false;
  }
  return last != today;
}

std::string DailyRewardPanel::TimeLeft(const tk::DateTime& now, std::string format) {
  // Counts to the start of the next date. At 21:58:55 that is 7265 seconds, which gives 7265 /
  // 3600 = 2 hours, 121 % 60 = 1 minute and 5 seconds, shown as 02, 01 and 05.
  const int64_t left = std::max<int64_t>(0, tk::SecondsBetween(now, now.Date().AddDays(1)));
  return Format3(std::move(format), Two(left / 3600), Two(left / 60 % 60), Two(left % 60));
}

int DailyRewardPanel::Today() const { return ClaimOpen() ? Streak() : -1; }

void DailyRewardPanel::SetUp() {
  if (Home::Instance) {
    // Another screen holds the latch, so opening is refused. Without a Home the panel opens and
    // there is no latch to take.
    if (Home::Instance->isStarted) return;
    Home::Instance->isStarted = true;
  }
  Show();
  Refresh();
}

void DailyRewardPanel::Refresh() {
  for (RewardData& r : rewardDatas) r = r.WithOwnedSkinAsCoins(coinSprite);
  const int streak = Streak();
  const int today = Today();
  const std::string dayText = Localized("/Common/DayText");
  const std::string freeHero = Localized("/Common/FreeHeroText");
  for (int i = 0; i < int(days.size()); ++i) {
    tk::Image* card = days[size_t(i)].get();
    if (!card) continue;
    tk::GameObject* o = card->gameObject();
    // With a streak of 3 and a claim open, cards 0 to 2 are taken, 3 is today's and 4 to 6 wait.
    // After the claim the streak is 4 and today is -1, so cards 0 to 3 are taken and none is
    // current.
    card->SetSprite(i == today ? currentSprite : i < streak ? lockSprite : unlockSprite);
    // Undoes the pulse that Update may have left on a card that is no longer today's.
    o->transform().SetLocalScale({1, 1});
    if (tk::GameObject* t = o->Find("Title"))
      if (auto* text = t->GetComponent<tk::Text>()) text->SetText(dayText + " " + std::to_string(i + 1));
    if (tk::GameObject* t = o->Find("Reward"))
      if (auto* text = t->GetComponent<tk::Text>()) text->SetText(rewardDatas[size_t(i)].Label(freeHero));
    if (tk::GameObject* t = o->Find("Icon"))
      if (auto* icon = t->GetComponent<tk::Image>(); icon && !rewardDatas[size_t(i)].icon.empty())
        icon->SetSprite(rewardDatas[size_t(i)].icon);
    if (tk::GameObject* t = o->Find("Tick")) t->SetActive(i < streak);
  }
  if (claimBtn) claimBtn->SetActive(today >= 0);
  if (claimGreyBtn) claimGreyBtn->SetActive(today < 0);
  // Lets the next Update that finds nothing claimable redraw the time at once rather than after
  // the rest of a second.
  countdown = 0;
  if (today < 0 && timeText) timeText->SetText(TimeLeft(tk::Clock::Now(), Localized("/Common/TimeLeft")));
}

void DailyRewardPanel::Update() {
  const int today = Today();
  if (today >= 0) {
    // One step a frame, so a full swing takes 60 frames and the scale stays between 14/15 and
    // 16/15.
    a += std::numbers::pi_v<float> / 30;
    if (tk::Image* card = days[size_t(today)].get()) {
      const float s = 1 + std::sin(a) / 15;
      card->gameObject()->transform().SetLocalScale({s, s});
    }
    return;
  }
  // Unscaled time keeps the countdown running while the game's time is stopped.
  countdown -= scene() ? scene()->time().unscaledDeltaTime : 1.f / 60;
  if (countdown > 0) return;
  countdown = 1;
  const tk::DateTime now = tk::Clock::Now();
  if (timeText) timeText->SetText(TimeLeft(now, Localized("/Common/TimeLeft")));
  if (PrefInfo::GetLastRewardTime().Date() != now.Date()) Refresh();  // midnight has passed
}

void DailyRewardPanel::Claim() {
  if (!IsOpen()) return;
  const int day = Today();
  if (day < 0) return;
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::win1, 1);
  // Written before paying, so that whatever the prize opens, it is never paid twice.
  PrefInfo::SetNextRewardTime(tk::Clock::Now().Date());
  // The streak is the index of the next card: claiming index 2 stores 3, and claiming index 6
  // stores 0 to begin a new week.
  PrefInfo::SetDailyStreak(day == kDays - 1 ? 0 : day + 1);
  // Converted again at payment, because the table entry dates from the last Refresh.
  const RewardData reward = rewardDatas[size_t(day)].WithOwnedSkinAsCoins(coinSprite);
  // A card that was not bound gives an empty reference, and the prize is still paid.
  tk::Ref<tk::GameObject> from(days[size_t(day)] ? days[size_t(day)]->gameObject() : nullptr);
  GiftPayout::Pay(reward, from, false);
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent("DailyReward_Day_" + AnalyticsManager::GetLevel(day));
  // The saved date is now today, so this redraw shows the card as taken and swaps the claim button
  // for the grey one.
  Refresh();
}

void DailyRewardPanel::PressDay(int day) {
  // On a day already claimed Today() is -1; a press passing -1 would match, but Claim turns it
  // away.
  if (day == Today()) Claim();
}

void DailyRewardPanel::ShowMessage() {
  if (MessagePanel::Instance) MessagePanel::Instance->SetUp(Localized("/Common/ComeBack"), "MESSAGE", false);
}

void DailyRewardPanel::Deactive() {
  DialogPanel::Deactive();
  // Without this the home screen would stay busy and refuse to open the panel again.
  if (Home::Instance) Home::Instance->isStarted = false;
  // The badges stay visible behind the panel and get no OnEnable, so they are told here.
  DailyGiftNotice::RefreshAll();
}
