// Coin and gem balances and the lives counter over a real store.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "state/CoinManager.h"
#include "state/HeartManager.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"

namespace {
struct Coins : ::testing::Test {
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  tk::Scene scene;
  void SetUp() override { tk::PreferenceStore::SetCurrent(store.get()); }
  void TearDown() override { tk::PreferenceStore::SetCurrent(nullptr); }
};
}  // namespace

TEST_F(Coins, StartsFromTheSavedBalanceAndWritesEveryChange) {
  PrefInfo::SetCoin(120);
  PrefInfo::SetGem(4);
  auto* cm = scene.CreateObject("Coins")->AddComponent<CoinManager>();
  EXPECT_EQ(CoinManager::Instance, cm);
  EXPECT_EQ(cm->GetCoin(), 120);
  std::vector<std::pair<int, int>> seen;
  tk::Connection watched = Wallet::onChanged.Connect([&](int c, int g) { seen.emplace_back(c, g); });
  cm->AddCoin(30);
  cm->AddGem(1);
  cm->UpdateCoin(7);
  EXPECT_EQ(PrefInfo::GetCoin(), 7);
  EXPECT_EQ(PrefInfo::GetGem(), 5);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{150, 4}, {150, 5}, {7, 5}}));
  EXPECT_EQ(cm->currentCoin, 7) << "the inspector's view follows the wallet";
  watched.Disconnect();
  // A second manager does not take over the instance; destroying the first clears it.
  auto* second = scene.CreateObject("More")->AddComponent<CoinManager>();
  EXPECT_EQ(CoinManager::Instance, cm);
  tk::Component::Destroy(cm->gameObject());
  scene.Tick(0.016f);
  EXPECT_EQ(CoinManager::Instance, nullptr);
  (void)second;
}

TEST_F(Coins, SpendingCountsTowardAchievementFourAndMayGoNegative) {
  auto* cm = scene.CreateObject("Coins")->AddComponent<CoinManager>();
  cm->UpdateCoin(40);
  int checks = 0;
  PrefInfo::onAchievementProgress = [&](int id) { checks += id == 4; };
  cm->AddCoin(-50);
  EXPECT_EQ(PrefInfo::GetAchivementProgress(4), 50);
  EXPECT_EQ(cm->GetCoin(), -10);
  EXPECT_EQ(checks, 1);
  cm->AddCoin(25);  // earning does not count
  EXPECT_EQ(PrefInfo::GetAchivementProgress(4), 50);
  PrefInfo::onAchievementProgress = nullptr;
}

// Near the ends of the range a payment stops at the end instead of wrapping: a rich player paid
// once more keeps everything, a huge spend counts toward the achievement without wrapping it.
TEST_F(Coins, BalancesAndCountersSaturateAtTheEndsOfTheRange) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  auto* cm = scene.CreateObject("Coins")->AddComponent<CoinManager>();
  cm->UpdateCoin(kMax - 10);
  cm->UpdateGem(kMax - 1);
  cm->AddCoin(30);
  cm->AddGem(5);
  EXPECT_EQ(cm->GetCoin(), kMax);
  EXPECT_EQ(PrefInfo::GetCoin(), kMax);
  EXPECT_EQ(PrefInfo::GetGem(), kMax);
  cm->AddCoin(-20);
  EXPECT_EQ(cm->GetCoin(), kMax - 20);

  PrefInfo::SetAchivementProgress(4, kMax - 5);
  cm->UpdateCoin(0);
  cm->AddCoin(kMin);
  EXPECT_EQ(cm->GetCoin(), kMin);
  EXPECT_EQ(PrefInfo::GetAchivementProgress(4), kMax);
  cm->AddCoin(-1);
  EXPECT_EQ(cm->GetCoin(), kMin);
}

TEST_F(Coins, LivesNeverRunOut) {
  auto* hm = scene.CreateObject("Hearts")->AddComponent<HeartManager>();
  for (int i = 0; i < 20; ++i) hm->UseHeart();
  hm->AddHeart(-3);
  EXPECT_EQ(hm->GetHeart(), 5);
  EXPECT_GT(hm->GetHeart(), 0) << "a level can start";
  EXPECT_TRUE(PrefInfo::IsUnlimited());
}
