// The adapter interface every ad network sits behind. The facade (and later the ad scheduler)
// drives adapters through these calls on the main thread. Networks may report their events from
// other threads, so an adapter never calls back into the game: it only raises the flags of its
// AdSignals (its loaded-ad slots and its events), and the facade reads and clears them on the
// next frame. Adapters live as components under the services object, as long as the application.
#pragma once
#include <atomic>
#include <functional>

class MasterAdsController;

// Flags an adapter raises; safe to set from any thread. The reader clears what it handles (Take).
struct AdSignals {
  // Loaded-ad slots: an ad of that format is loaded and can be shown now.
  std::atomic<bool> bannerLoaded{false};
  std::atomic<bool> interstitialLoaded{false};
  std::atomic<bool> rewardedLoaded{false};
  // Events since the last read.
  std::atomic<bool> rewardedLoadFailed{false};
  std::atomic<bool> rewardEarned{false};      // the rewarded video completed: grant the reward
  std::atomic<bool> rewardedClosed{false};    // the rewarded video is gone (completed or closed)
  std::atomic<int> interstitialClosed{0};     // 0 nothing, kShown or kNotShown

  static constexpr int kShown = 1, kNotShown = 2;

  // Reads and clears one event flag.
  static bool Take(std::atomic<bool>& flag) { return flag.exchange(false); }
};

class IAdsController {
 public:
  virtual ~IAdsController() = default;

  // Called once at start-up; `onInitialized` is called once the network is ready (at once for a
  // local network). `controller` is the ad scheduler, null until it exists.
  virtual void Init(MasterAdsController* controller, std::function<void()> onInitialized) = 0;
  virtual void LoadBanner() = 0;
  virtual bool ShowBanner() = 0;  // false when no banner is loaded
  virtual void HideBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool ShowInterstitial() = 0;  // false when none is loaded or a full-screen ad shows
  virtual void LoadInterstitialEvents() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual bool ShowRewardedVideo() = 0;  // false when none is loaded or a full-screen ad shows
  virtual void OnRewarded() = 0;         // the network's reward report: raises rewardEarned
  virtual void LoadNativeAd() = 0;
  virtual void ShowNativeAd() = 0;
  virtual void HideNativeAd() = 0;
  // The adapter to fall back on (the next one under the services object); may be null.
  virtual void SetNext(IAdsController* next) = 0;

  // The flags this adapter raises; lives as long as the adapter.
  AdSignals& signals() { return signals_; }

 protected:
  AdSignals signals_;
};
