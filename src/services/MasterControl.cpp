/*
 * Passes the game's ad requests, connectivity checks and store links on to the ad scheduler, the
 * probing threads and the browser. Awake loads the settings that Start then hands to the hosts and
 * the scheduler. A reward callback waits here from ShowRewardedAd until OnRewardedAd takes it,
 * while OnFail answers it and leaves it in place. Probing threads work on copies and a shared
 * Probe, never on the component, and the main thread collects their results from there.
 */
#include "services/MasterControl.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/app/AppInfo.h"
#include "platform/core/Background.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/NetProbe.h"
#include "services/LocalAdsController.h"
#include "services/MasterAdsController.h"
#include "services/SettingsConnectivity.h"

namespace {
constexpr const char* kModule = "services";
}

TK_REGISTER_COMPONENT(MasterControl) {
  t.Field("adsController", &MasterControl::adsController);
  t.Field("analyticsManager", &MasterControl::analyticsManager);
  t.Field("isInit", &MasterControl::isInit);
  t.Field("bestHost", &MasterControl::bestHost);
  t.Field("isConnected", &MasterControl::isConnected);
  t.Op("IsChecking", &MasterControl::IsChecking);
  t.Op("OpenURL", &MasterControl::OpenURL);
  t.Op("OnLowMemory", &MasterControl::OnLowMemory);
  t.Op("IsRewardedAdShowing", &MasterControl::IsRewardedAdShowing);
  t.Runtime({"isInit", "bestHost", "isConnected"});
}

// Starts with an online report, so connectivity() has an object to return even before Awake has
// read the settings.
MasterControl::MasterControl() : probe_(std::make_shared<Probe>()), connectivity_(std::make_unique<SettingsConnectivity>(true)) {}
MasterControl::~MasterControl() {
  if (Instance == this) Instance = nullptr;
}

void MasterControl::Awake() {
  if (Instance && Instance != this) {
    tk::Log::Info(kModule, gameObject()->Path() + ": a MasterControl exists already; this one is removed");
    // Start tests this flag, so a duplicate cannot initialise the ads and analytics a second time,
    // even if its Start still runs before the object is gone.
    doomed_ = true;
    Destroy(gameObject());
    return;
  }
  Instance = this;
  const auto folder = ServicesSettings::DataFolder();
  // Without a data folder the settings keep their defaults, and the report below is built from
  // those.
  if (!folder.empty()) settings = ServicesSettings::Load(folder / ServicesSettings::kFileName);
  connectivity_ = std::make_unique<SettingsConnectivity>(settings.online);
}

void MasterControl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The assigned reference wins over the singleton. Either way the result can be null, so callers
// test it; the same holds for Ads().
AnalyticsManager* MasterControl::Analytics() const {
  return analyticsManager ? analyticsManager.get() : AnalyticsManager::Instance;
}

MasterAdsController* MasterControl::Ads() const {
  return adsController ? adsController.get() : MasterAdsController::Instance;
}

void MasterControl::Start() {
  if (doomed_ || isInit) return;
  isInit = true;
  hosts = settings.connectivityHosts;
  bestHost = hosts.empty() ? "" : hosts.front();
  RankHosts();
  if (MasterAdsController* ads = Ads()) ads->Init(settings);
  else tk::Log::Warn(kModule, "no ad scheduler: every ad request fails");
  if (AnalyticsManager* analytics = Analytics()) analytics->CheckDependencies();
  else tk::Log::Warn(kModule, "no AnalyticsManager: events are not sent");
}

std::vector<IAdsController*> MasterControl::adsControllers() const {
  MasterAdsController* ads = Ads();
  return ads ? ads->adsControllers() : std::vector<IAdsController*>{};
}

bool MasterControl::IsRewardedAdShowing() const {
  MasterAdsController* ads = Ads();
  return ads && ads->IsRewardedAdShowing();
}

void MasterControl::SetConnectivity(std::unique_ptr<IConnectivity> c) {
  // A null replacement is ignored, because ShowRewardedAd and connectivity() dereference the
  // pointer without a test.
  if (c) connectivity_ = std::move(c);
}

void MasterControl::ShowRewardedAd(std::function<void(bool)> callback) {
  // Stored before any branch, so whichever path answers reaches the newest caller. A callback that
  // was still pending is dropped without an answer.
  rewardCallBack = std::move(callback);
  if (testAD) {
    OnRewardedAd();
    return;
  }
  if (!connectivity_->IsNetworkAvailable()) {
    tk::Log::Info(kModule, "rewarded ad: no network");
    if (showNoInternet) showNoInternet();
    else tk::Log::Warn(kModule, "no no-internet dialog to open");
    return;
  }
  if (MasterAdsController* ads = Ads()) ads->ShowRewardedVideo();
  else OnFail();
}

void MasterControl::OnRewardedAd() {
  // Taken out of the member before it is called, so a callback that asks for the next ad can store
  // a new one without it being cleared afterwards. The explicit null is needed because a
  // moved-from std::function has no guaranteed state.
  auto callback = std::move(rewardCallBack);
  rewardCallBack = nullptr;
  if (callback) callback(true);
}

void MasterControl::OnFail() {
  // The callback stays stored: a late reward still reaches it.
  if (rewardCallBack) {
    auto callback = rewardCallBack;  // a copy: the callback may replace itself
    callback(false);
  }
}

bool MasterControl::ShowInterstitialAd(tk::Component* panel) {
  MasterAdsController* ads = Ads();
  return ads && ads->ShowInterstitial(panel);
}

// Held by shared_ptr in the component and in each thread's lambda, so a ping that outlasts the
// component still writes to live memory.
struct MasterControl::Probe {
  std::mutex mutex;
  std::string bestHost;            // written by the ranking thread
  std::atomic<int> answer{-1};     // the running check's: -1 pending, 0 no connection, 1 connected
};

void MasterControl::RankHosts() {
  // Written without the lock because the ranking thread does not exist yet. The first host
  // therefore stands when there is nothing to rank or when no host answers.
  probe_->bestHost = bestHost;
  if (hosts.size() < 2) return;
  // Each host in turn, the fastest wins; off the main thread, bounded by the time-out per host.
  tk::Background::Detach([probe = probe_, hosts = hosts, timeout = settings.connectivityTimeout] {
    // Empty until a host answers. With pings of none, 0.12 and 0.08 the third host wins; on a tie
    // the earlier one stays, as the comparison is strict.
    std::optional<double> best;
    std::string bestHost;
    for (const std::string& h : hosts)
      if (auto t = tk::NetProbe::Ping(h, timeout); t && (!best || *t < *best)) {
        best = t;
        bestHost = h;
      }
    if (best) {
      // The lock covers only the copy, not the pings, so a connectivity check on the main thread
      // does not wait for the ranking.
      std::lock_guard lock(probe->mutex);
      probe->bestHost = bestHost;
    }
  });
}

void MasterControl::CheckInternet(std::function<void(bool)> done) {
  // Queued before the running test, so a request made during the delay or the probing is answered
  // by the check already under way.
  if (done) pendingChecks_.push_back(std::move(done));
  if (checking_) return;
  checking_ = true;
  StartSequence(DoCheckInternet());
}

tk::Sequence MasterControl::DoCheckInternet() {
  co_await tk::WaitRealtime(kCheckDelay);
  const auto& pages = settings.connectivityPages;
  // Starts false when no address is configured, and a single address that is not loopback turns it
  // false.
  bool loopbackOnly = !hosts.empty() || !pages.empty();
  for (auto& h : hosts) loopbackOnly = loopbackOnly && tk::NetProbe::IsLoopback(h);
  for (auto& p : pages) loopbackOnly = loopbackOnly && tk::NetProbe::IsLoopback(p);
  bool connected = connectivity_->IsNetworkAvailable() && tk::NetProbe::NetworkUp(loopbackOnly);
  if (connected && (!hosts.empty() || !pages.empty())) {
    {
      // Read at check time rather than at start-up, since the ranking may have finished in
      // between.
      std::lock_guard lock(probe_->mutex);
      bestHost = probe_->bestHost;
    }
    // Must be reset before the thread starts, or the wait below would end at once on the previous
    // check's answer. checking_ keeps a second probe from writing here meanwhile.
    probe_->answer = -1;
    tk::Background::Detach([probe = probe_, host = bestHost, pages = pages, timeout = settings.connectivityTimeout] {
      // With only pages configured the host is empty, so the ping is skipped and the pages decide
      // alone.
      if (!host.empty() && !tk::NetProbe::Ping(host, timeout)) {
        probe->answer = 0;
        return;
      }
      bool any = pages.empty();  // a ping that answered is enough without pages
      for (size_t i = 0; i < pages.size() && i < 4 && !any; ++i) any = tk::NetProbe::Fetch(pages[i], timeout, 2) > 0;
      probe->answer = any ? 1 : 0;
    });
    co_await tk::Until([this] { return probe_->answer.load() >= 0; });
    connected = probe_->answer.load() == 1;
  }
  isConnected = connected;
  tk::Log::Info(kModule, connected ? "connectivity check: connected" : "connectivity check: no connection");
  // The flag is cleared and the list moved out before the callbacks run. A callback may then call
  // CheckInternet again: it starts a fresh check instead of growing the vector being walked.
  checking_ = false;
  auto callbacks = std::move(pendingChecks_);
  pendingChecks_.clear();
  for (auto& cb : callbacks) cb(connected);
}

void MasterControl::ReportNoConnection() {
  tk::Log::Info(kModule, "no connection");
  if (showNoInternet) showNoInternet();
  else tk::Log::Warn(kModule, "no no-internet dialog to open");
  onNoConnection.Raise();
}

bool MasterControl::OpenURL(std::string link) {
  // The whole text must match an entry, so the same page with an added slash or query is refused.
  if (std::find(settings.storeLinks.begin(), settings.storeLinks.end(), link) == settings.storeLinks.end()) {
    tk::Log::Warn(kModule, "not a store page of the game, not opened: " + link);
    return false;
  }
  return tk::AppInfo::OpenURL(link);
}

void MasterControl::OnLowMemory() {
  tk::Log::Info(kModule, "low memory: dropping cached prefab files");
  tk::SceneLoader::ClearCache();
}
