// The wallet: every payment lands in the store whether or not anything displays it, and the
// displays present hear of it until they go.
#include <gtest/gtest.h>

#include <climits>

#include "meta/rewards/CoinPanel.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"

namespace {
struct WalletTest : ::testing::Test {
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  tk::Scene scene;
  void SetUp() override {
    tk::PreferenceStore::SetCurrent(store.get());
    scene.MakeCurrent();
  }
  void TearDown() override { tk::PreferenceStore::SetCurrent(nullptr); }
};
}  // namespace

// No manager and no counter in the scene: the payments of the level end, the shop, an
// achievement and a rewound level all reach the saved balances.
TEST_F(WalletTest, PaymentsWithNoDisplayLandInTheStore) {
  PrefInfo::SetCoin(100);
  struct Step {
    void (*pay)(int);
    int amount, coins, gems, spent;
  };
  const Step steps[] = {
      {Wallet::AddCoins, 30, 130, 0, 0},  // a level's coins
      {Wallet::AddGems, 2, 130, 2, 0},    // its gems
      {Wallet::AddCoins, -50, 80, 2, 50}, // a skin bought: spent coins count toward achievement 4
      {Wallet::SetCoins, 7, 7, 2, 50},    // balances restored
      {Wallet::SetGems, 1, 7, 1, 50},
  };
  for (const Step& s : steps) {
    s.pay(s.amount);
    EXPECT_EQ(PrefInfo::GetCoin(), s.coins) << s.amount;
    EXPECT_EQ(PrefInfo::GetGem(), s.gems) << s.amount;
    EXPECT_EQ(PrefInfo::GetAchivementProgress(4), s.spent) << s.amount;
    EXPECT_EQ(Wallet::Coins(), s.coins);
  }
}

TEST_F(WalletTest, BalancesStopAtTheEndsOfTheRange) {
  PrefInfo::SetCoin(INT_MAX - 1);
  Wallet::AddCoins(10);
  EXPECT_EQ(PrefInfo::GetCoin(), INT_MAX);
  Wallet::SetCoins(0);
  PrefInfo::SetAchivementProgress(4, INT_MAX - 5);
  Wallet::AddCoins(INT_MIN);
  EXPECT_EQ(PrefInfo::GetCoin(), INT_MIN);
  EXPECT_EQ(PrefInfo::GetAchivementProgress(4), INT_MAX);
}

// A counter shows each payment; one destroyed before the next payment is not called (under the
// sanitizers a call would be a use after free).
TEST_F(WalletTest, DisplaysFollowPaymentsUntilDestroyed) {
  auto counter = [&](const char* name, bool gem) {
    tk::GameObject* o = scene.CreateObject(name);
    o->SetActive(false);
    auto* text = o->AddComponent<tk::Text>();
    o->AddComponent<CoinPanel>()->isGem = gem;
    o->SetActive(true);
    return text;
  };
  tk::Text* coins = counter("Coins", false);
  tk::Text* gems = counter("Gems", true);
  const size_t listeners = Wallet::onChanged.Count();
  Wallet::AddCoins(40);
  Wallet::AddGems(3);
  EXPECT_EQ(coins->text, "40");
  EXPECT_EQ(gems->text, "3");

  tk::Component::Destroy(gems->gameObject());
  scene.Tick(1 / 60.f);
  EXPECT_EQ(Wallet::onChanged.Count(), listeners - 1);
  Wallet::AddGems(1);
  Wallet::AddCoins(1);
  EXPECT_EQ(coins->text, "41");
  EXPECT_EQ(PrefInfo::GetGem(), 4);
}
