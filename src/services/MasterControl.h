// The services facade: the one way the game reaches ads, connectivity and outside links.
// The first MasterControl created is the single Instance (cleared when destroyed); a second one
// destroys its own object at once. Built by assets/prefabs/Services.json with the other service
// managers, it lives as long as the application.
//
// Start-up (first Start): reads <data folder>/services.json (ServicesSettings), hands the ad
// settings to the adapters found under `ads` (the IAdsController components of its active
// children, in order, each given the next as its fallback), initialises them, then runs the
// analytics dependency check. Every frame it reads the adapters' signals and answers the pending
// rewarded callback: OnRewardedAd on a reward, nothing when the ad was closed early.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "services/AnalyticsManager.h"
#include "services/IAdsController.h"
#include "services/IConnectivity.h"
#include "services/ServicesSettings.h"

class Panel;

class MasterControl : public tk::Component {
  TK_COMPONENT(MasterControl, tk::Component)
 public:
  static inline MasterControl* Instance = nullptr;
  // The application root's testAD switch, copied here by the root: rewarded ads answer true at once.
  static inline bool testAD = false;
  // Opens the no-internet dialog (set by that dialog; logged when unset). Main thread.
  static inline std::function<void()> showNoInternet;

  tk::Ref<tk::GameObject> ads;                 // the object whose children carry the ad adapters
  tk::Ref<AnalyticsManager> analyticsManager;  // AnalyticsManager::Instance when not given
  bool isInit = false;                         // start-up has run
  std::function<void(bool)> rewardCallBack;    // the one pending rewarded-ad callback
  ServicesSettings settings;                   // read at Awake

  MasterControl();
  ~MasterControl() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Stores `callback` (replacing a pending one) and answers it: true at once under testAD; never
  // while there is no network (the no-internet dialog opens instead); false at once when no ad
  // can be shown; true once a shown ad reports its reward (a request while one shows only
  // replaces the callback). Callers grant their reward only on true.
  void ShowRewardedAd(std::function<void(bool)> callback);
  // Whether an interstitial was shown or requested. Refuses (false) until the ad pacing that
  // decides when an interstitial may interrupt the player is in place; `panel` is then ignored.
  bool ShowInterstitialAd(Panel* panel);
  // Opens `link` in the browser when it is one of settings.storeLinks; false when refused.
  bool OpenURL(std::string link);
  // The ad network's answers: true to the pending callback, which is then forgotten / false to
  // it, which stays stored.
  void OnRewardedAd();
  void OnFail();
  // The platform's low-memory warning: drops the cached prefab files.
  void OnLowMemory();

  // The adapters in order (alive ones only); valid for this frame.
  std::vector<IAdsController*> adsControllers() const;
  bool IsRewardedAdShowing() const { return rewardShowing_; }
  IConnectivity& connectivity() { return *connectivity_; }
  // Replaces the connectivity report (tests). Never null.
  void SetConnectivity(std::unique_ptr<IConnectivity> c);

 private:
  AnalyticsManager* Analytics() const;
  void PollSignals(IAdsController& adapter);

  std::unique_ptr<IConnectivity> connectivity_;
  std::vector<tk::Ref<tk::Component>> adapters_;
  bool rewardShowing_ = false;
  bool doomed_ = false;  // a second instance, destroying itself
};
