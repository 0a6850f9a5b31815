// The desktop's own ad network, behind IAdsController. Its ads are screens under its object,
// bound by child name when it awakes (assets/screens/ads/, placed by assets/prefabs/Services.json):
//   "RewardedAd"     a full-screen countdown ("Countdown" text) of rewardedSeconds real seconds;
//                    the reward is raised only when the countdown completes; its "Close" button
//                    closes early without reward.
//   "InterstitialAd" a full-screen ad whose "Close" button appears after interstitialSkipSeconds
//                    ("Countdown" shows the seconds until then).
//   "Banner"         a strip along the bottom of the screen; while it shows, the other screens lay
//                    out above it (tk::Canvas::reservedBottom), so it never covers a button.
// Loads answer at once following `fill` (AdFill: always, never, every other request per format);
// a failed load is passed on to the fallback adapter (SetNext), and only the last in the chain
// reports a rewarded load failure.
// Events only raise the flags of signals(); the facade reads them on the next frame.
// Lifetime: a component under the services object; its screens die with it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/IAdsController.h"
#include "services/ServicesSettings.h"

class LocalAdsController : public tk::Component, public IAdsController {
  TK_COMPONENT(LocalAdsController, tk::Component)
 public:
  AdFill fill = AdFill::Always;
  float rewardedSeconds = 5;
  float interstitialSkipSeconds = 2;
  // Load requests so far, per format (the flaky fill fails the odd-numbered ones: 2nd, 4th...).
  int rewardedRequests = 0, interstitialRequests = 0, bannerRequests = 0;

  // Copies the ad settings (fill and durations); call before Init.
  void Configure(const ServicesSettings& settings);

  void Awake() override;
  void OnDestroy() override;

  void Init(MasterAdsController* controller, std::function<void()> onInitialized) override;
  void LoadBanner() override;
  bool ShowBanner() override;
  void HideBanner() override;
  void LoadInterstitial() override;
  bool ShowInterstitial() override;
  void LoadInterstitialEvents() override;
  bool IsInterstitialReady() override;
  void LoadRewardedVideo() override;
  bool ShowRewardedVideo() override;
  void OnRewarded() override;
  // The local network has no native format: these only log.
  void LoadNativeAd() override;
  void ShowNativeAd() override;
  void HideNativeAd() override;
  void SetNext(IAdsController* next) override;

  // The Close buttons of the full-screen ads: closes the rewarded video at once (no reward), the
  // interstitial only once it may be skipped. Returns whether an ad closed.
  bool CloseAd();
  bool IsShowingRewarded() const { return showingRewarded_; }
  bool IsShowingInterstitial() const { return showingInterstitial_; }
  bool IsBannerShown() const;
  bool CanSkipInterstitial() const { return showingInterstitial_ && skippable_; }
  // The fallback adapter given by SetNext (null when none or gone).
  IAdsController* next() const;

 private:
  struct Screen {
    tk::Ref<tk::GameObject> root;
    tk::Ref<tk::Text> countdown;
    tk::Ref<tk::Button> close;
  };
  bool Fills(int& requests);
  bool BindScreen(const char* name, Screen& out);
  void EndRewarded(bool completed);
  tk::Sequence DoRewarded();
  tk::Sequence DoInterstitial();

  Screen rewarded_, interstitial_;
  tk::Ref<tk::GameObject> banner_;
  tk::Ref<tk::Component> next_;
  bool showingRewarded_ = false, showingInterstitial_ = false, skippable_ = false;
  tk::SequenceId rewardedRun_ = 0;
};
