/*
 * Plays the part of an ad network with screens built from child objects. A Load call asks Fills
 * whether an ad is available and either raises the loaded flag or passes the request to the next
 * adapter. A Show call uses that flag, opens the screen and, for full-screen ads, starts a
 * countdown. The outcome is reported through the flags in `signals_`, with CloseAd handling the
 * Close buttons. The two showing flags keep a rewarded video and an interstitial from being open
 * together.
 */
#include "services/LocalAdsController.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr const char* kModule = "ads";

// Waits out `seconds` of real time, showing the whole seconds left on `text` as they pass.
tk::Sequence DoCountdown(float seconds, tk::Ref<tk::Text> text) {
  float remaining = seconds;
  while (remaining > 0) {
    // The first step takes up the fraction: 2.5 s shows "3" for 0.5 s, then "2" and "1" for a
    // second each. Zero or less skips the loop and just clears the text.
    const float whole = std::ceil(remaining);
    // Checked again on each turn, since the text may have been destroyed during the wait.
    if (text) text->SetText(std::to_string(int(whole)));
    const float step = remaining - (whole - 1);  // down to the next whole second
    co_await tk::WaitRealtime(step);
    remaining -= step;
  }
  if (text) text->SetText("");
}

}  // namespace

TK_REGISTER_COMPONENT(LocalAdsController) {
  t.Field("fill", &LocalAdsController::fill);
  t.Field("rewardedSeconds", &LocalAdsController::rewardedSeconds);
  t.Field("interstitialSkipSeconds", &LocalAdsController::interstitialSkipSeconds);
  t.Field("rewardedRequests", &LocalAdsController::rewardedRequests);
  t.Field("interstitialRequests", &LocalAdsController::interstitialRequests);
  t.Field("bannerRequests", &LocalAdsController::bannerRequests);
  t.Op("LoadBanner", &LocalAdsController::LoadBanner);
  t.Op("ShowBanner", &LocalAdsController::ShowBanner);
  t.Op("HideBanner", &LocalAdsController::HideBanner);
  t.Op("LoadInterstitial", &LocalAdsController::LoadInterstitial);
  t.Op("ShowInterstitial", &LocalAdsController::ShowInterstitial);
  t.Op("IsInterstitialReady", &LocalAdsController::IsInterstitialReady);
  t.Op("LoadRewardedVideo", &LocalAdsController::LoadRewardedVideo);
  t.Op("ShowRewardedVideo", &LocalAdsController::ShowRewardedVideo);
  t.Op("CloseAd", &LocalAdsController::CloseAd);
  t.Op("IsShowingRewarded", &LocalAdsController::IsShowingRewarded);
  t.Op("IsShowingInterstitial", &LocalAdsController::IsShowingInterstitial);
  t.Op("IsBannerShown", &LocalAdsController::IsBannerShown);
  t.Runtime({"rewardedRequests", "interstitialRequests", "bannerRequests"});
}

// New durations apply from the next ad shown; a countdown already running keeps the seconds it was
// given.
void LocalAdsController::Configure(const ServicesSettings& settings) {
  fill = settings.adFill;
  rewardedSeconds = settings.rewardedSeconds;
  interstitialSkipSeconds = settings.interstitialSkipSeconds;
}

bool LocalAdsController::BindScreen(const char* name, Screen& out) {
  tk::GameObject* root = gameObject()->Find(name);
  if (!root) {
    tk::Log::Error(kModule, gameObject()->Path() + ": missing child \"" + name + "\"; that ad is never shown");
    return false;
  }
  out.root = root;
  if (tk::GameObject* c = root->Find("Countdown")) out.countdown = c->GetComponent<tk::Text>();
  if (tk::GameObject* c = root->Find("Close")) out.close = c->GetComponent<tk::Button>();
  if (!out.countdown || !out.close) {
    tk::Log::Error(kModule, root->Path() + ": needs a \"Countdown\" Text and a \"Close\" Button");
    // A half-bound screen is emptied again, so `root` alone tells the Load and Show methods
    // whether the screen is usable.
    out = {};
    return false;
  }
  // The button is a descendant of this adapter, so the listener never outlives it.
  out.close->onClick.AddListener([this] { CloseAd(); });
  root->SetActive(false);
  return true;
}

void LocalAdsController::Awake() {
  // The results can be ignored: a screen that did not bind has a null root, and its requests then
  // count as unfilled.
  BindScreen("RewardedAd", rewarded_);
  BindScreen("InterstitialAd", interstitial_);
  banner_ = gameObject()->Find("Banner");
  if (banner_) banner_->SetActive(false);
  else tk::Log::Error(kModule, gameObject()->Path() + ": missing child \"Banner\"; no banner is shown");
}

bool LocalAdsController::Fills(int& requests) {
  // Uses the count before the increment, so Flaky fills the first request, refuses the second and
  // fills the third. Refused requests count too.
  const int n = requests++;
  switch (fill) {
    case AdFill::Always: return true;
    case AdFill::Never: return false;
    case AdFill::Flaky: return n % 2 == 0;
  }
  return false;
}

void LocalAdsController::Init(MasterAdsController*, std::function<void()> onInitialized) {
  tk::Log::Info(kModule, "local ad network ready");
  if (onInitialized) onInitialized();
}

void LocalAdsController::LoadBanner() {
  // Fills is called first so that the request is counted even when there is no banner object.
  const bool ok = Fills(bannerRequests) && banner_;
  signals_.bannerLoaded = ok;
  if (ok) return;
  tk::Log::Info(kModule, "no banner to fill");
  // Only this adapter's loaded flag is set to false here; the next adapter reports in its own
  // signals.
  if (IAdsController* n = next()) n->LoadBanner();  // the fallback chain
}

bool LocalAdsController::ShowBanner() {
  // Showing does not clear bannerLoaded, unlike the full-screen ads, so one load allows hiding and
  // showing the banner repeatedly.
  if (!signals_.bannerLoaded || !banner_) return false;
  banner_->SetActive(true);
  // The other screens lay out above the strip, so it never covers a button.
  if (auto* rt = banner_->GetComponent<tk::RectTransform>()) tk::Canvas::reservedBottom = rt->sizeDelta.y;
  return true;
}

void LocalAdsController::HideBanner() {
  if (banner_) banner_->SetActive(false);
  tk::Canvas::reservedBottom = 0;
}

void LocalAdsController::OnDestroy() {
  // The reserved strip is static and outlasts this adapter, so a banner still on screen must give
  // its space back here.
  if (IsBannerShown()) tk::Canvas::reservedBottom = 0;
}

bool LocalAdsController::IsBannerShown() const { return banner_ && banner_->activeSelf(); }

void LocalAdsController::LoadInterstitial() {
  const bool ok = Fills(interstitialRequests) && interstitial_.root;
  signals_.interstitialLoaded = ok;
  if (ok) return;
  tk::Log::Info(kModule, "no interstitial to fill");
  // When no adapter is left the request just ends; unlike rewarded videos, interstitials have no
  // load-failed flag.
  if (IAdsController* n = next()) n->LoadInterstitial();
}

void LocalAdsController::LoadInterstitialEvents() {
  // The local network reports through signals() from the start: nothing to subscribe to.
}

bool LocalAdsController::IsInterstitialReady() { return signals_.interstitialLoaded; }

bool LocalAdsController::ShowInterstitial() {
  if (!signals_.interstitialLoaded || !interstitial_.root || showingRewarded_ || showingInterstitial_) {
    // A refusal is also signalled, so a reader waiting for the interstitial to end gets an answer
    // as well as the false result.
    signals_.interstitialClosed = AdSignals::kNotShown;
    return false;
  }
  // The loaded ad is used up by showing it; the next one needs a new LoadInterstitial.
  signals_.interstitialLoaded = false;
  showingInterstitial_ = true;
  skippable_ = false;
  interstitial_.root->SetActive(true);
  // An earlier run leaves Close visible, so it is hidden again until the countdown ends.
  interstitial_.close->gameObject()->SetActive(false);
  StartSequence(DoInterstitial());
  return true;
}

tk::Sequence LocalAdsController::DoInterstitial() {
  co_await DoCountdown(interstitialSkipSeconds, interstitial_.countdown);
  // The end of the countdown only allows closing. The ad stays open, and showingInterstitial_
  // stays true, until CloseAd is called.
  skippable_ = true;
  if (interstitial_.close) interstitial_.close->gameObject()->SetActive(true);
}

void LocalAdsController::LoadRewardedVideo() {
  const bool ok = Fills(rewardedRequests) && rewarded_.root;
  signals_.rewardedLoaded = ok;
  if (ok) return;
  tk::Log::Info(kModule, "no rewarded video to fill");
  // The fallback adapter tries next; the failure is reported at the end of the chain.
  if (IAdsController* n = next()) n->LoadRewardedVideo();
  else signals_.rewardedLoadFailed = true;
}

bool LocalAdsController::ShowRewardedVideo() {
  // A refusal here is reported by the return value alone; no signal is raised.
  if (!signals_.rewardedLoaded || !rewarded_.root || showingRewarded_ || showingInterstitial_) return false;
  signals_.rewardedLoaded = false;
  showingRewarded_ = true;
  rewarded_.root->SetActive(true);
  // Kept so that CloseAd can stop the countdown.
  rewardedRun_ = StartSequence(DoRewarded());
  return true;
}

tk::Sequence LocalAdsController::DoRewarded() {
  co_await DoCountdown(rewardedSeconds, rewarded_.countdown);
  EndRewarded(true);
}

void LocalAdsController::EndRewarded(bool completed) {
  showingRewarded_ = false;
  if (rewarded_.root) rewarded_.root->SetActive(false);
  // The reward is raised before rewardedClosed, so a reader that sees the video closed can already
  // find the reward flag set.
  if (completed) OnRewarded();
  else tk::Log::Info(kModule, "rewarded video closed early: no reward");
  signals_.rewardedClosed = true;
}

void LocalAdsController::OnRewarded() { signals_.rewardEarned = true; }

bool LocalAdsController::CloseAd() {
  if (showingRewarded_) {
    // Must stop the countdown first; left running, it would reach EndRewarded(true) and grant the
    // reward for a video closed early.
    StopSequence(rewardedRun_);
    EndRewarded(false);
    return true;
  }
  // Before the countdown has finished this fails, and the call returns false with the ad still
  // open.
  if (showingInterstitial_ && skippable_) {
    showingInterstitial_ = false;
    if (interstitial_.root) interstitial_.root->SetActive(false);
    signals_.interstitialClosed = AdSignals::kShown;
    return true;
  }
  return false;
}

// The native ad calls raise no signal and are not passed on to the next adapter.
void LocalAdsController::LoadNativeAd() { tk::Log::Debug(kModule, "the local network has no native ads"); }
void LocalAdsController::ShowNativeAd() { tk::Log::Debug(kModule, "the local network has no native ads"); }
void LocalAdsController::HideNativeAd() {}

// Casts across from the interface to the component base. An adapter that is not a component
// becomes null, which ends the chain here.
void LocalAdsController::SetNext(IAdsController* next) { next_ = dynamic_cast<tk::Component*>(next); }

// Casts back to the interface; null means there is no adapter to fall back on.
IAdsController* LocalAdsController::next() const { return dynamic_cast<IAdsController*>(next_.get()); }
