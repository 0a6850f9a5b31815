// MasterAdsController: the ad scheduler behind MasterControl. It decides when an interstitial may
// interrupt the player, runs the rewarded request, shows the banner, and drives the ad adapters
// (IAdsController) found on its active children, in order, each given the next as its fallback.
//
// Pacing (saved values, read again after every remote-configuration update):
//   "AdSetting_level"       level thresholds of the tiers (the first four are used)
//   "AdSetting_play"        levels started since the last ad that allow an interstitial, per tier
//   "AdSetting_time_normal" seconds since the last ad that allow one, per tier
//   "AdSetting_time_reward" extra seconds after a rewarded ad
//   "TimeToShowAds"         the date and time of the last ad (a missing one counts as 1990-01-01)
// A list with a missing or non-numeric entry is logged, naming its key, and refuses every
// interstitial until a good list is stored.
//
// Adapters only raise flags (AdSignals); Update reads them on the main thread, one frame later.
// Lifetime: on the "Ads" object of assets/prefabs/Services.json, as long as the application; the
// first one created is the single Instance.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "services/IAdsController.h"

struct ServicesSettings;

class MasterAdsController : public tk::Component {
  TK_COMPONENT(MasterAdsController, tk::Component)
 public:
  static inline MasterAdsController* Instance = nullptr;  // set on creation, cleared on destroy
  ~MasterAdsController() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  // Block levels shipped, set by the level catalogue; 0 while unknown (no cap).
  static inline int blockLevels = 0;
  static constexpr float kBannerDelay = 4.0f;    // seconds from a banner request to showing it
  static constexpr float kRewardedWait = 0.5f;   // seconds a rewarded request waits for a load
  static constexpr float kReloadDelay = 1.0f;    // seconds after a full-screen ad closes before loading again

  int countGame = 0;  // levels started since the last interstitial; the level controller adds 1 per set-up
  bool showBanner = false, showInterstitial = false, showReward = false;
  float bannerAdWaitTime = 0, rewardedAdWaitTime = 0;  // real seconds
  bool isReward = false;  // the last full-screen ad was a rewarded one
  bool isInit = false;
  tk::Ref<tk::Component> currentPanel;
  bool bannerUp = false;     // a banner was shown and not hidden by a request
  bool bannerHeld = false;   // taken down while holdBanner answers true  // gets ShowAfterAd on the frame after the interstitial ends

  // The pacing lists as last loaded; pacingError names what could not be read (empty when fine).
  std::vector<int> levelThresholds, playCounts, normalSeconds;
  int rewardSeconds = 15;
  std::string pacingError;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Start-up: stores now as "TimeToShowAds", chains and initialises the adapters, loads the pacing
  // lists. On the frame after the adapters report ready, the first loads an interstitial and a
  // rewarded ad and a banner is requested.
  void Init(const ServicesSettings& settings);
  // Reads the pacing lists from the saved values; false (logged, naming the key) when one is bad.
  bool LoadAdSettings();

  // The rewarded request: shows a loaded ad on the next frame, or loads one and fails after
  // kRewardedWait. Answers through MasterControl (OnRewardedAd / OnFail).
  void ShowRewardedVideo();
  // Whether an interstitial was shown or requested, by the pacing rules; `panel` (may be null) gets
  // ShowAfterAd on the frame after the ad ends.
  bool ShowInterstitial(tk::Component* panel);
  bool RequestInterstitial() { return ShowInterstitial(nullptr); }  // automation
  // Asks for a banner; kBannerDelay seconds later the adapter holding one shows it (else the last).
  void RequestBanner();
  void HideBanner();
  // While this answers true (the level controller sets it: a level is being played), a shown
  // banner is taken down, and it comes back once it answers false. The play area is laid out for
  // the whole screen, so a strip over it would cover the board or lift the heads-up buttons onto it.
  std::function<bool()> holdBanner;

  // The tier of L (0..3) under the loaded thresholds, and whether an interstitial is allowed now.
  int Tier(int l) const;
  bool IsInterstitialAllowed(std::string* why = nullptr) const;
  bool InterstitialAllowed() const { return IsInterstitialAllowed(); }  // automation
  // Seconds since "TimeToShowAds" (1990-01-01 when missing or unreadable).
  double SecondsSinceLastAd() const;

  // The adapters in order (alive ones only); valid for this frame.
  std::vector<IAdsController*> adsControllers() const;
  bool IsRewardedAdShowing() const { return rewardShowing_; }
  bool IsInterstitialShowing() const { return interstitialShowing_; }

 private:
  IAdsController* First() const;
  IAdsController* HolderOf(std::atomic<bool> AdSignals::*slot) const;
  static IAdsController* AsAdapter(const tk::Ref<tk::Component>& ref);
  void SetAdRunning(bool running);
  void StoreLastAd(tk::DateTime when);
  void PollSignals(IAdsController& adapter);
  void FailReward();
  void PrepareReward(IAdsController& holder);
  tk::Sequence DoFirstLoads();
  tk::Sequence DoAfterInterstitial(bool shown);
  tk::Sequence DoShowAfterAd(tk::Ref<tk::Component> panel);
  tk::Sequence DoReload(bool rewarded);

  std::vector<tk::Ref<tk::Component>> adapters_;
  tk::Ref<tk::Component> showRewardBy_;  // the adapter to show the rewarded ad next frame
  tk::Ref<tk::Component> showInterstitialBy_;
  bool rewardShowing_ = false, interstitialShowing_ = false;
  std::atomic<bool> ready_{false};  // the adapters' completion callback ran (any thread)
};
