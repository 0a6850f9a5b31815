#include "services/MasterControl.h"

#include <algorithm>

#include "platform/app/AppInfo.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "services/LocalAdsController.h"
#include "services/SettingsConnectivity.h"

namespace {
constexpr const char* kModule = "services";
}

TK_REGISTER_COMPONENT(MasterControl) {
  t.Field("ads", &MasterControl::ads);
  t.Field("analyticsManager", &MasterControl::analyticsManager);
  t.Field("isInit", &MasterControl::isInit);
  t.Op("OpenURL", &MasterControl::OpenURL);
  t.Op("OnLowMemory", &MasterControl::OnLowMemory);
  t.Op("IsRewardedAdShowing", &MasterControl::IsRewardedAdShowing);
  t.Runtime({"isInit"});
}

MasterControl::MasterControl() : connectivity_(std::make_unique<SettingsConnectivity>(true)) {}
MasterControl::~MasterControl() {
  if (Instance == this) Instance = nullptr;
}

void MasterControl::Awake() {
  if (Instance && Instance != this) {
    tk::Log::Info(kModule, gameObject()->Path() + ": a MasterControl exists already; this one is removed");
    doomed_ = true;
    Destroy(gameObject());
    return;
  }
  Instance = this;
  const auto folder = ServicesSettings::DataFolder();
  if (!folder.empty()) settings = ServicesSettings::Load(folder / ServicesSettings::kFileName);
  connectivity_ = std::make_unique<SettingsConnectivity>(settings.online);
}

void MasterControl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

AnalyticsManager* MasterControl::Analytics() const {
  return analyticsManager ? analyticsManager.get() : AnalyticsManager::Instance;
}

void MasterControl::Start() {
  if (doomed_ || isInit) return;
  isInit = true;
  // 1. The adapters, in the order of the active objects under `ads`.
  if (ads) {
    for (auto& child : ads->children()) {
      if (!child->activeSelf()) continue;
      for (auto& c : child->components())
        if (dynamic_cast<IAdsController*>(c.get())) adapters_.emplace_back(c.get());
    }
  }
  if (adapters_.empty()) tk::Log::Warn(kModule, "no ad adapter: rewarded ads will fail");
  // 2. Settings, the fallback chain, then Init.
  auto list = adsControllers();
  for (size_t i = 0; i < list.size(); ++i) {
    if (auto* local = dynamic_cast<LocalAdsController*>(list[i])) local->Configure(settings);
    if (i > 0) list[i - 1]->SetNext(list[i]);
  }
  for (IAdsController* a : list) a->Init(nullptr, [] { tk::Log::Debug(kModule, "an ad network is ready"); });
  // 3. Analytics.
  if (AnalyticsManager* analytics = Analytics()) analytics->CheckDependencies();
  else tk::Log::Warn(kModule, "no AnalyticsManager: events are not sent");
}

std::vector<IAdsController*> MasterControl::adsControllers() const {
  std::vector<IAdsController*> out;
  for (auto& ref : adapters_)
    if (auto* a = dynamic_cast<IAdsController*>(ref.get())) out.push_back(a);
  return out;
}

void MasterControl::SetConnectivity(std::unique_ptr<IConnectivity> c) {
  if (c) connectivity_ = std::move(c);
}

void MasterControl::Update() {
  for (IAdsController* a : adsControllers()) PollSignals(*a);
}

void MasterControl::PollSignals(IAdsController& adapter) {
  AdSignals& s = adapter.signals();
  if (AdSignals::Take(s.rewardEarned)) OnRewardedAd();
  if (AdSignals::Take(s.rewardedClosed)) rewardShowing_ = false;
  AdSignals::Take(s.rewardedLoadFailed);  // answered when the request was made
  if (int closed = s.interstitialClosed.exchange(0))
    tk::Log::Info(kModule, closed == AdSignals::kShown ? "interstitial closed" : "interstitial not shown");
}

void MasterControl::ShowRewardedAd(std::function<void(bool)> callback) {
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
  if (rewardShowing_) {
    tk::Log::Info(kModule, "rewarded ad already showing: its reward goes to the newest request");
    return;
  }
  // Until the ad scheduler runs the request, the first adapter answers it directly; the local
  // network loads at once, so an ad that is not loaded after one request is a failure.
  auto list = adsControllers();
  if (list.empty()) {
    OnFail();
    return;
  }
  IAdsController& adapter = *list.front();
  if (!adapter.signals().rewardedLoaded) adapter.LoadRewardedVideo();
  if (adapter.ShowRewardedVideo()) rewardShowing_ = true;
  else OnFail();
}

void MasterControl::OnRewardedAd() {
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

bool MasterControl::ShowInterstitialAd(Panel* /*panel*/) {
  // Refused until the ad pacing (levels played, seconds since the last ad) decides when an
  // interstitial may interrupt the player; the local adapter shows one when asked directly.
  tk::Log::Debug(kModule, "interstitial refused: no ad pacing yet");
  return false;
}

bool MasterControl::OpenURL(std::string link) {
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
