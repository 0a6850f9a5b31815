/*
 * Checks the flight of reward icons and the balance counter on a small scene built by hand. The
 * fixture makes an in-memory store and the scene current before any component is added, then wires
 * an effect with one icon, a start object and one target. The tests move time forward by ticking
 * frames of a sixtieth of a second and read the components' state in between.
 */
#include <gtest/gtest.h>

#include "meta/rewards/CoinPanel.h"
#include "meta/rewards/RewardEffect.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/CoinManager.h"
#include "state/Wallet.h"

namespace {
struct Rewards : ::testing::Test {
  // The store is declared before the scene, so it is destroyed after it and outlives the
  // components in it.
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  tk::Scene scene;
  RewardEffect* effect = nullptr;
  tk::GameObject* from = nullptr;
  void SetUp() override {
    tk::PreferenceStore::SetCurrent(store.get());
    scene.MakeCurrent();
    tk::GameObject* root = scene.CreateObject("Effect");
    // The root stays inactive until its children, component and target list are in place, so the
    // effect is switched on with its setup complete.
    root->SetActive(false);
    scene.CreateObject("Holder", root)->AddComponent<tk::RectTransform>();
    tk::GameObject* icon = scene.CreateObject("Coin", root);
    icon->AddComponent<tk::RectTransform>();
    icon->AddComponent<tk::Image>();
    from = scene.CreateObject("From");
    tk::GameObject* to = scene.CreateObject("To");
    to->transform().SetPosition({3, 8});
    effect = root->AddComponent<RewardEffect>();
    effect->targets = {to};
    root->SetActive(true);
  }
  void TearDown() override { tk::PreferenceStore::SetCurrent(nullptr); }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame, so a product that falls just under a whole
    // number does not lose one: 2 seconds is 120 ticks.
    for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) scene.Tick(1 / 60.f);
  }
};
}  // namespace

// The highest count is tracked on each frame because icons come and go: 25 are asked for, yet no
// more than ten are seen together.
TEST_F(Rewards, FlightShowsAtMostTenIconsAndEnds) {
  effect->SetUp(25, from, true, 0, 0, 0);
  int most = 0;
  for (int i = 0; i < 120; ++i) {
    scene.Tick(1 / 60.f);
    most = std::max(most, effect->VisibleIcons());
  }
  EXPECT_EQ(most, 10);
  Seconds(2);
  EXPECT_EQ(effect->VisibleIcons(), 0);
  EXPECT_FALSE(effect->isActive);
}

// Had the second request been taken, more than three icons could show. The lower bound proves that
// the first flight still took place.
TEST_F(Rewards, RequestDuringLaunchIsIgnored) {
  effect->SetUp(3, from, false, 0, 0.5f, 0);
  EXPECT_TRUE(effect->isActive);
  effect->SetUp(10, from, true, 0, 0, 0);
  int most = 0;
  for (int i = 0; i < 150; ++i) {
    scene.Tick(1 / 60.f);
    most = std::max(most, effect->VisibleIcons());
  }
  EXPECT_LE(most, 3);
  EXPECT_GE(most, 1);
}

// The list holds a single target, so index 7 is past its end. The second call names a valid target
// but is refused for its last argument.
TEST_F(Rewards, BadTargetIsRefusedQuietly) {
  effect->SetUp(5, from, true, 7, 0, 0);
  EXPECT_FALSE(effect->isActive);
  effect->SetUp(5, from, true, 0, 0, 9);
  EXPECT_FALSE(effect->isActive);
}

TEST_F(Rewards, CounterFollowsBalanceAndLeavesWhenDestroyed) {
  scene.CreateObject("Coins")->AddComponent<CoinManager>();
  tk::GameObject* counter = scene.CreateObject("Gems");
  counter->SetActive(false);
  auto* text = counter->AddComponent<tk::Text>();
  auto* panel = counter->AddComponent<CoinPanel>();
  panel->isGem = true;
  counter->SetActive(true);
  // Counted while the panel is live, so one fewer after its destruction means it unsubscribed.
  // Left on the list, it would be called by the next balance change after it was gone.
  const size_t subscribers = Wallet::onChanged.Count();
  CoinManager::Instance->AddGem(4);
  EXPECT_EQ(text->text, std::to_string(CoinManager::Instance->GetGem()));
  scene.Tick(1 / 60.f);
  EXPECT_GT(counter->transform().localScale().x, 1.0f);  // pops
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(counter->transform().localScale().x, 1.0f);
  tk::Component::Destroy(counter);
  scene.Tick(1 / 60.f);
  EXPECT_EQ(Wallet::onChanged.Count(), subscribers - 1);
}
