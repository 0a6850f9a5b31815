/*
 * Decides when ads may appear and drives a chain of ad adapters through load, show and reload.
 * Init collects the adapters and links them, so it must run before any ad can be requested. The
 * Show methods mostly record a request; Update first polls the adapters' signal flags, then starts
 * the recorded ads and runs the waiting times. When an ad ends, PollSignals resets the state and
 * starts short sequences that store the new pacing values, call back the waiting panel and load
 * the next ad. Pacing rests on the stored time of the last ad and the countGame counter.
 */
#include "services/MasterAdsController.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/save/PreferenceStore.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAdsController.h"
#include "services/LocalNotificationManager.h"
#include "services/MasterControl.h"
#include "services/RemoteConfig.h"
#include "services/ServicesSettings.h"
#include "state/DateText.h"
#include "state/GameMode.h"
#include "state/PrefInfo.h"

namespace {

constexpr const char* kModule = "ads";

// Puts the setting's key in front of the parser's message, so that pacingError tells which setting
// is malformed.
bool ParseList(std::string_view key, const std::string& text, size_t least, std::vector<int>& out, std::string& error) {
  if (RemoteConfig::ParseNumberList(text, least, out, error)) return true;
  error = std::string(key) + ": " + error;
  return false;
}

// Dereferences without a test: a current store must exist before anything here reads or writes a
// preference.
tk::PreferenceStore& Store() { return *tk::PreferenceStore::Current(); }

}  // namespace

TK_REGISTER_COMPONENT(MasterAdsController) {
  t.Field("countGame", &MasterAdsController::countGame);
  t.Field("showBanner", &MasterAdsController::showBanner);
  t.Field("showInterstitial", &MasterAdsController::showInterstitial);
  t.Field("showReward", &MasterAdsController::showReward);
  t.Field("bannerAdWaitTime", &MasterAdsController::bannerAdWaitTime);
  t.Field("rewardedAdWaitTime", &MasterAdsController::rewardedAdWaitTime);
  t.Field("isReward", &MasterAdsController::isReward);
  t.Field("isInit", &MasterAdsController::isInit);
  t.Field("rewardSeconds", &MasterAdsController::rewardSeconds);
  t.Field("pacingError", &MasterAdsController::pacingError);
  // Callers by name reach RequestInterstitial through this op, not the ShowInterstitial method
  // that takes a panel.
  t.Op("ShowInterstitial", &MasterAdsController::RequestInterstitial);
  t.Op("RequestBanner", &MasterAdsController::RequestBanner);
  t.Op("HideBanner", &MasterAdsController::HideBanner);
  t.Op("LoadAdSettings", &MasterAdsController::LoadAdSettings);
  t.Op("IsInterstitialAllowed", &MasterAdsController::InterstitialAllowed);
  t.Op("SecondsSinceLastAd", &MasterAdsController::SecondsSinceLastAd);
  t.Op("IsRewardedAdShowing", &MasterAdsController::IsRewardedAdShowing);
  t.Op("IsInterstitialShowing", &MasterAdsController::IsInterstitialShowing);
  t.Runtime({"countGame", "showBanner", "showInterstitial", "showReward", "bannerAdWaitTime", "rewardedAdWaitTime",
             "isReward", "isInit", "rewardSeconds", "pacingError"});
}

void MasterAdsController::Awake() {
  if (!Instance) Instance = this;
}

void MasterAdsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// IAdsController is not a tk::Component, so references are held as components and cast across to
// the interface at each use. An empty reference gives null.
IAdsController* MasterAdsController::AsAdapter(const tk::Ref<tk::Component>& ref) {
  return dynamic_cast<IAdsController*>(ref.get());
}

// Built afresh on each call, in chain order and without adapters that are gone, so the pointers
// are meant for immediate use and not for keeping.
std::vector<IAdsController*> MasterAdsController::adsControllers() const {
  std::vector<IAdsController*> out;
  for (auto& ref : adapters_)
    if (auto* a = AsAdapter(ref)) out.push_back(a);
  return out;
}

// The head of the chain. Load requests go to it, and adapters hand failures on through SetNext.
IAdsController* MasterAdsController::First() const {
  for (auto& ref : adapters_)
    if (auto* a = AsAdapter(ref)) return a;
  return nullptr;
}

// Finds the first adapter in chain order whose chosen flag is up, so an earlier adapter wins when
// several have an ad. The flag is only read here, not cleared.
IAdsController* MasterAdsController::HolderOf(std::atomic<bool> AdSignals::*slot) const {
  for (IAdsController* a : adsControllers())
    if ((a->signals().*slot).load()) return a;
  return nullptr;
}

// While the flag is set, the notification manager schedules nothing if the application goes to the
// background.
void MasterAdsController::SetAdRunning(bool running) {
  if (LocalNotificationManager::Instance) LocalNotificationManager::Instance->isAd = running;
}

void MasterAdsController::StoreLastAd(tk::DateTime when) { Store().SetString(PrefInfo::kTimeToShowAds, DateText::General(when)); }

void MasterAdsController::Init(const ServicesSettings& settings) {
  if (isInit) return;
  isInit = true;
  // The time gap is counted from this start, whatever date an earlier run left.
  StoreLastAd(tk::Clock::Now());
  // Only components on active direct children are taken. Their order there is the fallback order.
  for (auto& child : gameObject()->children()) {
    if (!child->activeSelf()) continue;
    for (auto& c : child->components())
      if (dynamic_cast<IAdsController*>(c.get())) adapters_.emplace_back(c.get());
  }
  auto list = adsControllers();
  if (list.empty()) tk::Log::Warn(kModule, gameObject()->Path() + ": no ad adapter; every ad request fails");
  // Settings and links are in place before any adapter's Init runs. With three adapters the first
  // falls back to the second and the second to the third, which gets no successor.
  for (size_t i = 0; i < list.size(); ++i) {
    if (auto* local = dynamic_cast<LocalAdsController*>(list[i])) local->Configure(settings);
    if (i > 0) list[i - 1]->SetNext(list[i]);
  }
  // The completion callback may come from a network's thread: it only raises a flag.
  for (IAdsController* a : list) a->Init(this, [this] { ready_ = true; });
  LoadAdSettings();
  if (!list.empty()) StartSequence(DoFirstLoads());
}

// One flag serves the whole chain, so the first adapter to report completion releases the wait.
// The adapter is looked up only after the waits, since it may have gone meanwhile.
tk::Sequence MasterAdsController::DoFirstLoads() {
  co_await tk::Until([this] { return ready_.load(); });
  co_await tk::NextFrame();
  if (IAdsController* first = First()) {
    first->LoadInterstitial();
    first->LoadRewardedVideo();
  }
  RequestBanner();
}

// Parses into local lists and moves them over only when all three are valid, so settings are never
// half replaced. The && chain stops at the first bad one, which is the one named in the error. A
// failure keeps the old lists but sets pacingError, which blocks interstitials until a later call
// succeeds; rewardSeconds is updated either way.
bool MasterAdsController::LoadAdSettings() {
  std::string error;
  std::vector<int> levels, plays, normal;
  bool ok = ParseList(PrefInfo::kAdSettingLevel, Store().GetString(PrefInfo::kAdSettingLevel, PrefInfo::kDefaultAdSettingLevel), 4, levels, error) &&
            ParseList(PrefInfo::kAdSettingPlay, Store().GetString(PrefInfo::kAdSettingPlay, PrefInfo::kDefaultAdSettingPlay), 4, plays, error) &&
            ParseList(PrefInfo::kAdSettingTimeNormal,
                      Store().GetString(PrefInfo::kAdSettingTimeNormal, PrefInfo::kDefaultAdSettingTimeNormal), 4, normal, error);
  rewardSeconds = Store().GetInt(PrefInfo::kAdSettingTimeReward, PrefInfo::kDefaultAdSettingTimeReward);
  if (!ok) {
    pacingError = error;
    tk::Log::Error(kModule, "ad pacing: " + error + "; interstitials are refused");
    return false;
  }
  levelThresholds = std::move(levels);
  playCounts = std::move(plays);
  normalSeconds = std::move(normal);
  pacingError.clear();
  return true;
}

// Gives 0 to 3, the index into playCounts and normalSeconds. The walk stops at the first threshold
// not reached, so the list has to ascend. With thresholds 5, 20, 40, 60 level 25 passes 20 but not
// 40 and gives tier 1. The first threshold is not tested here; IsInterstitialAllowed does that.
int MasterAdsController::Tier(int l) const {
  int tier = 0;
  while (tier < 3 && size_t(tier + 1) < levelThresholds.size() && l >= levelThresholds[size_t(tier + 1)]) ++tier;
  return tier;
}

// A missing or unreadable date counts as 1990, which makes the elapsed time huge and opens the
// time gate. The result is negative while the stored date lies ahead, as PrepareReward can leave
// it.
double MasterAdsController::SecondsSinceLastAd() const {
  std::optional<tk::DateTime> last;
  if (Store().HasKey(PrefInfo::kTimeToShowAds)) {
    const std::string text = Store().GetString(PrefInfo::kTimeToShowAds, "");
    last = DateText::Parse(text);
    if (!last) tk::Log::Warn(kModule, "TimeToShowAds: unreadable date \"" + text + "\", read as 1990-01-01");
  }
  return double(tk::SecondsBetween(last.value_or(tk::DateTime{1990, 1, 1, 0, 0, 0}), tk::Clock::Now()));
}

// Once the first threshold is reached, either enough finished levels or enough elapsed time
// suffices. The reason is written to why only on refusal, and why may be null.
bool MasterAdsController::IsInterstitialAllowed(std::string* why) const {
  auto refuse = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (!pacingError.empty()) return refuse(pacingError);
  int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
  // A positive blockLevels caps the count: 12 unlocked with a cap of 10 gives l = 9.
  if (blockLevels > 0) unlocked = std::min(unlocked, blockLevels);
  const int l = unlocked - 1;
  if (l < levelThresholds[0])
    return refuse("level " + std::to_string(l) + " is below the first threshold " + std::to_string(levelThresholds[0]));
  const int tier = Tier(l);
  // After a rewarded ad the gap is longer until an interstitial ends: 60 normal seconds and 30
  // reward seconds make 90.
  const double gap = normalSeconds[size_t(tier)] + (isReward ? rewardSeconds : 0);
  const double elapsed = SecondsSinceLastAd();
  if (countGame >= playCounts[size_t(tier)] || elapsed >= gap) return true;
  return refuse("tier " + std::to_string(tier) + ": " + std::to_string(countGame) + " of " +
                std::to_string(playCounts[size_t(tier)]) + " levels, " + std::to_string(int(elapsed)) + " of " +
                std::to_string(int(gap)) + " s");
}

// Records the request for the next Update and returns false only on refusal. True also covers the
// case where no ad was loaded; the panel is then not stored and gets no ShowAfterAd call.
bool MasterAdsController::ShowInterstitial(tk::Component* panel) {
  SetAdRunning(true);
  std::string why;
  if (showInterstitial || interstitialShowing_ || rewardShowing_ || showReward) why = "a full-screen ad is under way";
  // A reason already found short-circuits the pacing test, which would otherwise overwrite it.
  if (!why.empty() || !IsInterstitialAllowed(&why)) {
    tk::Log::Debug(kModule, "interstitial refused: " + why);
    SetAdRunning(false);
    return false;
  }
  if (IAdsController* holder = HolderOf(&AdSignals::interstitialLoaded)) {
    // With the key gone SecondsSinceLastAd falls back to 1990, until DoAfterInterstitial stores a
    // new date.
    Store().DeleteKey(PrefInfo::kTimeToShowAds);
    currentPanel = panel;
    showInterstitial = true;
    showInterstitialBy_ = dynamic_cast<tk::Component*>(holder);
    return true;
  }
  // None loaded: ask for one; this chance passes without an ad.
  if (IAdsController* first = First()) first->LoadInterstitial();
  SetAdRunning(false);
  return true;
}

// A loaded ad is prepared at once. Otherwise showReward stays set while Update waits for a load,
// up to kRewardedWait; with no adapter at all the request fails immediately.
void MasterAdsController::ShowRewardedVideo() {
  if (rewardShowing_ || showReward) {
    tk::Log::Info(kModule, "a rewarded ad is under way: its reward goes to the newest request");
    return;
  }
  SetAdRunning(true);
  showReward = true;
  rewardedAdWaitTime = 0;
  if (IAdsController* holder = HolderOf(&AdSignals::rewardedLoaded)) {
    PrepareReward(*holder);
    return;
  }
  if (IAdsController* first = First()) first->LoadRewardedVideo();
  else FailReward();
}

void MasterAdsController::PrepareReward(IAdsController& holder) {
  isReward = true;
  // The stored date lies ahead by rewardSeconds: at 12:00:00 with 30 seconds it is 12:00:30, so
  // SecondsSinceLastAd starts at -30.
  StoreLastAd(tk::Clock::Now().AddSeconds(rewardSeconds));
  showRewardBy_ = dynamic_cast<tk::Component*>(&holder);  // shown on the next frame
}

// Drops the pending request before telling MasterControl, then asks for another ad so that a later
// request may find one loaded.
void MasterAdsController::FailReward() {
  showReward = false;
  showRewardBy_ = {};
  SetAdRunning(false);
  if (MasterControl::Instance) MasterControl::Instance->OnFail();
  if (IAdsController* first = First()) first->LoadRewardedVideo();
  if (MasterControl::Instance)
    MasterControl::Instance->CheckInternet([](bool connected) {
      // Instance is tested again because the answer may arrive after MasterControl has gone.
      if (!connected && MasterControl::Instance) MasterControl::Instance->ReportNoConnection();
    });
}

// showBanner means a request is pending, not that a banner is visible; bannerUp records that. A
// repeated call starts the delay over.
void MasterAdsController::RequestBanner() {
  showBanner = true;
  bannerAdWaitTime = 0;
  if (IAdsController* first = First()) first->LoadBanner();
}

// Also cancels a pending request. Clearing bannerUp keeps the end of a hold from bringing the
// banner back. Every adapter is told, since the one showing it is not recorded.
void MasterAdsController::HideBanner() {
  showBanner = false;
  bannerUp = false;
  for (IAdsController* a : adsControllers()) a->HideBanner();
}

void MasterAdsController::Update() {
  // Unscaled time keeps the waits running while the game's time scale is zero.
  const float dt = scene() ? scene()->time().unscaledDeltaTime : 0;
  // Polled first, so ads that ended or failed are settled before new ones start in the same frame.
  for (IAdsController* a : adsControllers()) PollSignals(*a);

  if (IAdsController* a = AsAdapter(showInterstitialBy_)) {
    showInterstitialBy_ = {};
    showInterstitial = false;
    // A refusal raises the adapter's "not shown" end, handled like any end.
    interstitialShowing_ = a->ShowInterstitial();
  }

  if (IAdsController* a = AsAdapter(showRewardBy_)) {
    showRewardBy_ = {};
    showReward = false;
    if (a->ShowRewardedVideo()) rewardShowing_ = true;
    else FailReward();
  } else if (showReward) {
    // An ad that has finished loading is only prepared here; the branch above shows it on the next
    // Update.
    if (IAdsController* holder = HolderOf(&AdSignals::rewardedLoaded)) PrepareReward(*holder);
    else if ((rewardedAdWaitTime += dt) >= kRewardedWait - 1e-4f) {
      tk::Log::Info(kModule, "no rewarded ad loaded within " + std::to_string(kRewardedWait).substr(0, 3) + " s");
      FailReward();
    }
  }

  // The small tolerance lets summed frame times that land a hair under the delay still count.
  if (showBanner && (bannerAdWaitTime += dt) >= kBannerDelay - 1e-4f) {
    showBanner = false;
    IAdsController* by = HolderOf(&AdSignals::bannerLoaded);
    auto list = adsControllers();
    // With no banner reported as loaded, the last adapter in the chain is asked anyway, and its
    // answer decides bannerUp.
    if (!by && !list.empty()) by = list.back();
    if (by && !by->ShowBanner()) tk::Log::Info(kModule, "no banner to show");
    else if (by) bannerUp = true;
  }
  // The banner gives way to a level being played and returns after it.
  const bool hold = holdBanner && holdBanner();
  // bannerUp stays set during the hold as the note to restore it, and bannerHeld makes the hiding
  // happen once instead of every frame.
  if (hold && bannerUp && !bannerHeld) {
    bannerHeld = true;
    for (IAdsController* a : adsControllers()) a->HideBanner();
  } else if (!hold && bannerHeld) {
    bannerHeld = false;
    IAdsController* by = HolderOf(&AdSignals::bannerLoaded);
    auto list = adsControllers();
    if (!by && !list.empty()) by = list.back();
    // Skipped when HideBanner was called during the hold.
    if (bannerUp && by) by->ShowBanner();
  }
}

void MasterAdsController::PollSignals(IAdsController& adapter) {
  AdSignals& s = adapter.signals();
  // Handled before the close flag, so when both are up in one poll the reward is granted first.
  if (AdSignals::Take(s.rewardEarned)) {
    SetAdRunning(false);
    if (MasterControl::Instance) MasterControl::Instance->OnRewardedAd();
    // Reloads from the adapter that gave the reward, not from the head of the chain.
    adapter.LoadRewardedVideo();
  }
  if (AdSignals::Take(s.rewardedClosed)) {
    rewardShowing_ = false;
    SetAdRunning(false);
    StartSequence(DoReload(true));
  }
  if (AdSignals::Take(s.rewardedLoadFailed)) {
    // Ends a waiting request at once; otherwise the next request loads again.
    if (showReward && !AsAdapter(showRewardBy_)) FailReward();
    else tk::Log::Debug(kModule, "a rewarded ad failed to load");
  }
  // Reads and clears the value in one atomic step, so an end raised meanwhile is not lost. Zero
  // means nothing ended.
  if (const int end = s.interstitialClosed.exchange(0)) {
    const bool shown = end == AdSignals::kShown;
    tk::Log::Info(kModule, shown ? "interstitial closed" : "interstitial not shown");
    interstitialShowing_ = false;
    isReward = false;
    SetAdRunning(false);
    StartSequence(DoAfterInterstitial(shown));
    // The sequence takes its own copy of the reference, so currentPanel can be cleared right
    // after.
    if (currentPanel) StartSequence(DoShowAfterAd(currentPanel));
    currentPanel = {};
    StartSequence(DoReload(false));
  }
}

// Restarts both pacing gates, time and level count, for an ad that was refused as well; only the
// analytics event depends on shown.
tk::Sequence MasterAdsController::DoAfterInterstitial(bool shown) {
  co_await tk::NextPhysicsStep();
  StoreLastAd(tk::Clock::Now());
  countGame = 0;
  Store().SetInt(PrefInfo::kCountGameToShowAds, 0);
  if (shown && AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent("ADS_INTERSTITIAL");
}

tk::Sequence MasterAdsController::DoShowAfterAd(tk::Ref<tk::Component> panel) {
  co_await tk::NextFrame();
  // The panel may have been destroyed during the wait.
  if (!panel) co_return;
  // The method is looked up by name and without arguments, so the panel's type has to register it
  // as an op.
  const tk::OpInfo* op = panel->Type().FindOp("ShowAfterAd", 0);
  if (!op) {
    tk::Log::Error(kModule, panel->gameObject()->Path() + ": has no ShowAfterAd");
    co_return;
  }
  tk::CallContext ctx{scene()};
  auto r = op->invoke(panel.get(), {}, ctx);
  if (!r) tk::Log::Error(kModule, panel->gameObject()->Path() + ": ShowAfterAd failed: " + r.error().ToString());
}

tk::Sequence MasterAdsController::DoReload(bool rewarded) {
  co_await tk::WaitRealtime(kReloadDelay);
  IAdsController* first = First();
  if (!first) co_return;
  // Conditions are tested after the delay, because an ad may have loaded in between. A pending
  // showReward has already asked for a load, so a second one is not started.
  if (rewarded && !HolderOf(&AdSignals::rewardedLoaded) && !showReward) first->LoadRewardedVideo();
  if (!rewarded && !HolderOf(&AdSignals::interstitialLoaded)) first->LoadInterstitial();
}
