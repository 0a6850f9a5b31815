// The pacing rules of the ad scheduler on the Services prefab: the gap after a rewarded ad, and
// saved pacing lists that cannot be read.
#include "tests/services/ServicesFixture.h"

#include "platform/save/PreferenceStore.h"
#include "services/MasterAdsController.h"
#include "state/PrefInfo.h"

namespace tk::test {
namespace {

using AdPacing = ServicesFixture;

TEST_F(AdPacing, AfterARewardedAdTheGapGrowsByFifteenSecondsFromFifteenSecondsAfterItStarted) {
  PreferenceStore::Current()->SetInt("TotalUnlockedLevel_Block", 4);  // L = 3: tier 0, gap 45 s
  Build();
  MasterAdsController* pacing = MasterAdsController::Instance;
  ASSERT_TRUE(pacing);
  master->ShowRewardedAd([](bool) {});  // started now: the last ad counts from now + 15 s
  Seconds(5.2f);                        // completed
  ASSERT_TRUE(pacing->isReward);
  pacing->countGame = 0;
  Seconds(74 - 5.2f);
  EXPECT_FALSE(pacing->IsInterstitialAllowed());  // 74 s after the start: 59 of 60 s
  Seconds(1.1f);
  EXPECT_TRUE(pacing->IsInterstitialAllowed());
  ASSERT_TRUE(master->ShowInterstitialAd(nullptr));
  Frames(1);
  ASSERT_TRUE(ads->IsShowingInterstitial());
  Seconds(2.1f);
  ads->CloseAd();
  Frames(3);
  EXPECT_FALSE(pacing->isReward);  // the next gap is the normal one again
  PreferenceStore::Current()->DeleteKey("TotalUnlockedLevel_Block");
}

TEST_F(AdPacing, AnUnreadablePacingListRefusesEveryInterstitialAndNamesItsKey) {
  struct Case {
    const char* key;
    const char* value;
  };
  for (const Case& c : {Case{"AdSetting_play", "3,,2,2,2"}, Case{"AdSetting_level", "3,15,x,60"},
                        Case{"AdSetting_time_normal", "45,45"}}) {
    SCOPED_TRACE(c.key);
    PreferenceStore::Current()->SetInt("TotalUnlockedLevel_Block", 40);
    PreferenceStore::Current()->SetString(c.key, c.value);
    Build();
    MasterAdsController* pacing = MasterAdsController::Instance;
    EXPECT_NE(pacing->pacingError.find(c.key), std::string::npos) << pacing->pacingError;
    pacing->countGame = 100;
    EXPECT_FALSE(master->ShowInterstitialAd(nullptr));
    // A good list stored again is read at the next reload.
    PreferenceStore::Current()->DeleteKey(c.key);
    EXPECT_TRUE(pacing->LoadAdSettings());
    EXPECT_TRUE(master->ShowInterstitialAd(nullptr));
    scene.reset();
  }
  PreferenceStore::Current()->DeleteKey("TotalUnlockedLevel_Block");
}

}  // namespace
}  // namespace tk::test
