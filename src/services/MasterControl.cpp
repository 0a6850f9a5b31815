#include "services/MasterControl.h"

#include <algorithm>

#include "platform/app/AppInfo.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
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

MasterAdsController* MasterControl::Ads() const {
  return adsController ? adsController.get() : MasterAdsController::Instance;
}

void MasterControl::Start() {
  if (doomed_ || isInit) return;
  isInit = true;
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
  if (c) connectivity_ = std::move(c);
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
  if (MasterAdsController* ads = Ads()) ads->ShowRewardedVideo();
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

bool MasterControl::ShowInterstitialAd(tk::Component* panel) {
  MasterAdsController* ads = Ads();
  return ads && ads->ShowInterstitial(panel);
}

void MasterControl::CheckInternet(std::function<void(bool)> done) { StartSequence(DoCheckInternet(std::move(done))); }

tk::Sequence MasterControl::DoCheckInternet(std::function<void(bool)> done) {
  co_await tk::Wait(2.0f);
  done(connectivity_->IsNetworkAvailable());
}

void MasterControl::ReportNoConnection() {
  tk::Log::Info(kModule, "no connection");
  if (showNoInternet) showNoInternet();
  else tk::Log::Warn(kModule, "no no-internet dialog to open");
  onNoConnection.Raise();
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
