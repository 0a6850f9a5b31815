// A scene holding the Services prefab, with its data folder in a fresh temporary folder, a fixed
// clock, headless desktop contacts and every static hook of the services cleared.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/AppInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAdsController.h"
#include "services/LocalNotificationManager.h"
#include "services/MasterControl.h"
#include "services/ServicesSettings.h"
#include "services/ShareManager.h"

namespace tk::test {

class ServicesFixture : public ::testing::Test {
 protected:
  static inline const DateTime kBase{2024, 5, 1, 10, 0, 0};

  void SetUp() override {
    static int counter = 0;
    folder = std::filesystem::temp_directory_path() /
             ("tk_services_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ServicesSettings::dataFolderOverride = folder;
    AppInfo::Reset();
    AppInfo::SetHeadless(true);
    Clock::Set(kBase);
    ResetStatics();
  }
  void TearDown() override {
    scene.reset();
    ResetStatics();
    ServicesSettings::dataFolderOverride.clear();
    AppInfo::Reset();
    Clock::Reset();
    std::filesystem::remove_all(folder);
  }
  static void ResetStatics() {
    MasterControl::testAD = false;
    MasterControl::showNoInternet = nullptr;
    ShareManager::showShareNotice = nullptr;
  }

  void WriteSettings(const std::string& text) {
    std::ofstream(folder / ServicesSettings::kFileName) << text;
  }

  // Builds the Services prefab in a new scene and runs its first frames: the ad scheduler has made
  // its first loads (an interstitial, a rewarded ad, the banner request).
  void Build() {
    scene = std::make_unique<Scene>();
    scene->MakeCurrent();
    auto tree = SceneLoader::Load("prefabs/Services");
    ASSERT_TRUE(tree.ok()) << tree.error().ToString();
    root = scene->Adopt(std::move(tree.value()));
    Frames(3);
    master = MasterControl::Instance;
    ASSERT_TRUE(master);
    ads = scene->FindFirst<LocalAdsController>();
    ASSERT_TRUE(ads);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Tick(1 / 60.f);
  }
  void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }

  GameObject* RewardedScreen() { return root->Find("MasterControl/Ads/LocalAds/RewardedAd"); }
  GameObject* InterstitialScreen() { return root->Find("MasterControl/Ads/LocalAds/InterstitialAd"); }
  std::filesystem::path LogFile() { return folder / AnalyticsManager::kFileName; }

  std::filesystem::path folder;
  std::unique_ptr<Scene> scene;
  GameObject* root = nullptr;
  MasterControl* master = nullptr;
  LocalAdsController* ads = nullptr;
};

// Records the answers a rewarded-ad caller receives.
struct Answers {
  std::vector<bool> got;
  std::function<void(bool)> Callback() {
    return [this](bool ok) { got.push_back(ok); };
  }
};

}  // namespace tk::test
