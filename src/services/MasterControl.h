// The services facade: the one way the game reaches ads, connectivity and outside links.
// The first MasterControl created is the single Instance (cleared when destroyed); a second one
// destroys its own object at once. Built by assets/prefabs/Services.json with the other service
// managers, it lives as long as the application.
//
// Start-up (first Start): reads <data folder>/services.json (ServicesSettings), initialises the ad
// scheduler (`adsController`, which drives the adapters under it), then runs the analytics
// dependency check. The scheduler answers the pending rewarded callback through OnRewardedAd and
// OnFail.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"
#include "services/AnalyticsManager.h"
#include "services/IAdsController.h"
#include "services/IConnectivity.h"
#include "services/MasterAdsController.h"
#include "services/ServicesSettings.h"


class MasterControl : public tk::Component {
  TK_COMPONENT(MasterControl, tk::Component)
 public:
  static inline MasterControl* Instance = nullptr;
  // The application root's testAD switch, copied here by the root: rewarded ads answer true at once.
  static inline bool testAD = false;
  // Opens the no-internet dialog (set by that dialog; logged when unset). Main thread.
  static inline std::function<void()> showNoInternet;
  // Raised when a failed rewarded request finds no connection (after the dialog opened): the level
  // controller stops taking input on the level. Main thread.
  static inline tk::Signal<> onNoConnection;

  tk::Ref<MasterAdsController> adsController;  // the ad scheduler; its object's children carry the adapters
  tk::Ref<AnalyticsManager> analyticsManager;  // AnalyticsManager::Instance when not given
  bool isInit = false;                         // start-up has run
  std::function<void(bool)> rewardCallBack;    // the one pending rewarded-ad callback
  ServicesSettings settings;                   // read at Awake
  // The connectivity check: the hosts from settings.connectivityHosts, the fastest one found at
  // start-up (first: the first host), and the last check's answer.
  std::vector<std::string> hosts;
  std::string bestHost;
  bool isConnected = false;
  static constexpr float kCheckDelay = 2.0f;  // real seconds a check waits before it probes

  MasterControl();
  ~MasterControl() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Stores `callback` (replacing a pending one) and answers it: true at once under testAD; never
  // while there is no network (the no-internet dialog opens instead); false at once when no ad
  // can be shown; true once a shown ad reports its reward (a request while one shows only
  // replaces the callback). Callers grant their reward only on true.
  void ShowRewardedAd(std::function<void(bool)> callback);
  // Whether an interstitial was shown or requested, by the scheduler's pacing rules; `panel` (a
  // Panel, or null) gets ShowAfterAd on the frame after the ad closes.
  bool ShowInterstitialAd(tk::Component* panel);
  // Opens `link` in the browser when it is one of settings.storeLinks; false when refused.
  bool OpenURL(std::string link);
  // The ad network's answers: true to the pending callback, which is then forgotten / false to
  // it, which stays stored.
  void OnRewardedAd();
  void OnFail();
  // The platform's low-memory warning: drops the cached prefab files.
  void OnLowMemory();
  // The connectivity check: after kCheckDelay, no connection when the "network" setting is
  // offline or the operating system has no network up (loopback counts when every configured
  // address is a loopback one); with no hosts and pages configured that is the answer; otherwise
  // a ping of bestHost must answer within the time-out, then the first of up to four pages that
  // sends a byte within it makes a connection. Probes run off the main thread; `done(connected)`
  // is called on it. Checks asked for while one runs get its answer.
  void CheckInternet(std::function<void(bool)> done);
  bool IsChecking() const { return checking_; }
  // No connection after a failed rewarded request: the no-internet dialog, then onNoConnection.
  void ReportNoConnection();

  // The ad scheduler's adapters in order (alive ones only); valid for this frame.
  std::vector<IAdsController*> adsControllers() const;
  bool IsRewardedAdShowing() const;
  IConnectivity& connectivity() { return *connectivity_; }
  // Replaces the connectivity report (tests). Never null.
  void SetConnectivity(std::unique_ptr<IConnectivity> c);

 private:
  AnalyticsManager* Analytics() const;
  MasterAdsController* Ads() const;
  tk::Sequence DoCheckInternet();
  void RankHosts();

  struct Probe;  // shared with the probing threads
  std::shared_ptr<Probe> probe_;
  std::vector<std::function<void(bool)>> pendingChecks_;
  bool checking_ = false;

  std::unique_ptr<IConnectivity> connectivity_;
  bool doomed_ = false;  // a second instance, destroying itself
};
