// The skin shop: a locked card previewed, buying with coins and unlocking with a rewarded ad from
// the buy button, wearing an owned skin, the card captions and marks, and a catalogue with bad
// entries. The shop and home screens are the
// shipped screen files, next to the Services prefab (its local ad network), a coin manager and an
// in-memory save.
#include "tests/services/ServicesFixture.h"

#include "ui/home/Home.h"
#include "meta/shop/ShopPanel.h"
#include "platform/input/Input.h"
#include "platform/save/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "state/CoinManager.h"
#include "state/PrefInfo.h"
#include "ui/framework/BackButtonController.h"

namespace {

class Shop : public tk::test::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    store = tk::PreferenceStore::OpenInMemory();
    tk::PreferenceStore::SetCurrent(store.get());
  }
  void TearDown() override {
    ServicesFixture::TearDown();
    tk::PreferenceStore::SetCurrent(nullptr);
    tk::Input::Reset();
  }
  // The scene with `coins` saved; the shop opened from the home screen.
  void Open(int coins) {
    PrefInfo::SetCoin(coins);
    Build();
    scene->CreateObject("BackButton")->AddComponent<BackButtonController>();
    scene->CreateObject("CoinManager")->AddComponent<CoinManager>();
    home = Adopt("screens/Home")->GetComponent<Home>();
    ASSERT_TRUE(home);
    ASSERT_TRUE(home->PostInit().ok());
    home->Active();
    shop = Adopt("screens/ShopPanel")->GetComponent<ShopPanel>();
    ASSERT_TRUE(shop);
    tk::Status s = shop->Init();
    ASSERT_TRUE(s.ok()) << s.error().ToString();
    ASSERT_TRUE(shop->catalogueErrors().empty());
    shop->SetUp();
    Frames(2);
  }
  tk::GameObject* Adopt(const char* path) {
    auto tree = tk::SceneLoader::Load(path);
    EXPECT_TRUE(tree.ok()) << tree.error().ToString();
    return tree.ok() ? scene->Adopt(std::move(tree.value())) : nullptr;
  }
  void Press(int id) {
    ShopButton* card = shop->ButtonOf(id);
    ASSERT_TRUE(card);
    card->GetComponent<tk::Button>()->Click();
  }
  // The buy button under the preview figure: presses it when it shows.
  void PressBuy() {
    ASSERT_TRUE(shop->buyBtn->activeInHierarchy()) << "no buy button";
    shop->buyBtn->GetComponent<tk::Button>()->Click();
    Frames(1);  // a loaded rewarded ad shows on the next frame
  }
  int Coins() const { return CoinManager::Instance->GetCoin(); }
  std::string HomeSkin() const { return home->heroAnim->skin; }

  std::unique_ptr<tk::PreferenceStore> store;
  Home* home = nullptr;
  ShopPanel* shop = nullptr;
};

// The shipped catalogue: 1 costs 500 coins, 2 is an ad skin, 3 costs 800.
constexpr int kCoinSkin = 1, kAdSkin = 2, kPrice = 500;

TEST_F(Shop, ALockedCardIsPreviewedAndOnlyTheBuyButtonSpends) {
  struct Case { int coins; bool bought; };
  for (Case c : {Case{kPrice, true}, Case{kPrice + 250, true}, Case{kPrice - 1, false}}) {
    SCOPED_TRACE(c.coins);
    Open(c.coins);
    Press(kCoinSkin);
    // Tapped: shown on the preview figure with its price; nothing spent, the worn skin kept.
    EXPECT_EQ(shop->heroAni->skin, "1");
    EXPECT_EQ(shop->skinName->text, "/Shop/Skin1");
    EXPECT_EQ(shop->priceText->text, "<size=40>/Common/Buynowtext</size>\n<sprite=0>500");
    EXPECT_TRUE(shop->ButtonOf(kCoinSkin)->isSelected);
    EXPECT_FALSE(shop->noticeText->gameObject()->activeSelf());
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_FALSE(PrefInfo::IsUnlocked(kCoinSkin, 0));
    EXPECT_EQ(HomeSkin(), "0");
    PressBuy();
    EXPECT_EQ(PrefInfo::IsUnlocked(kCoinSkin, 0), c.bought);
    EXPECT_EQ(PrefInfo::GetCurrentSkin(0), c.bought ? kCoinSkin : 0);
    EXPECT_EQ(Coins(), c.bought ? c.coins - kPrice : c.coins);
    EXPECT_EQ(PrefInfo::GetCoin(), Coins());
    EXPECT_EQ(HomeSkin(), c.bought ? "1" : "0");
    EXPECT_EQ(shop->noticeText->gameObject()->activeSelf(), !c.bought);  // "not enough coins"
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->heroAni->skin, "1");  // the preview stays on the skin tapped
    EXPECT_EQ(shop->buyBtn->activeSelf(), !c.bought);
    EXPECT_EQ(shop->ButtonOf(kCoinSkin)->nameText->text, c.bought ? "/Common/UsingText" : "500<sprite=0>");
    TearDown();
    SetUp();
  }
}

TEST_F(Shop, AnOwnedSkinIsWornWithoutPaying) {
  PrefInfo::SetUnlocked(3, 1, 0);
  Open(1000);
  EXPECT_EQ(shop->ButtonOf(3)->nameText->text, "/Common/SelectText");
  EXPECT_EQ(shop->ButtonOf(0)->nameText->text, "/Common/UsingText");
  Press(3);
  EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 3);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(HomeSkin(), "3");
  EXPECT_EQ(shop->heroAni->skin, "3");
  EXPECT_EQ(shop->ButtonOf(3)->nameText->text, "/Common/UsingText");
  EXPECT_EQ(shop->ButtonOf(0)->nameText->text, "/Common/SelectText");
  EXPECT_EQ(shop->currentButton.get(), shop->ButtonOf(3));
  // Pressing the worn skin again changes nothing.
  Press(3);
  EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 3);
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(Shop, AnAdUnlocksOnlyWhenItCompletes) {
  Open(5000);
  ShopButton* card = shop->ButtonOf(kAdSkin);
  EXPECT_EQ(card->nameText->text, "");
  EXPECT_TRUE(card->adIcon->activeSelf());
  EXPECT_FALSE(shop->ButtonOf(kCoinSkin)->adIcon->activeSelf());
  // Tapped: a preview, no ad yet.
  Press(kAdSkin);
  EXPECT_FALSE(RewardedScreen()->activeSelf());
  EXPECT_EQ(shop->heroAni->skin, "2");
  EXPECT_EQ(shop->priceText->text, "/Shop/WatchAdText");
  // Closed early: nothing.
  PressBuy();
  ASSERT_TRUE(RewardedScreen()->activeSelf());
  Seconds(2);
  RewardedScreen()->Find("Close")->GetComponent<tk::Button>()->Click();
  Seconds(6);
  EXPECT_FALSE(PrefInfo::IsUnlocked(kAdSkin, 0));
  // Watched to the end: owned, worn, free.
  PressBuy();
  Seconds(5.5f);
  EXPECT_TRUE(PrefInfo::IsUnlocked(kAdSkin, 0));
  EXPECT_EQ(PrefInfo::GetCurrentSkin(0), kAdSkin);
  EXPECT_EQ(HomeSkin(), "2");
  EXPECT_EQ(Coins(), 5000);
  EXPECT_FALSE(card->adIcon->activeSelf());
}

TEST_F(Shop, AFailedAdUnlocksNothing) {
  WriteSettings(R"({"adFill": "never"})");
  Open(5000);
  Press(kAdSkin);
  PressBuy();
  Seconds(6);
  EXPECT_FALSE(PrefInfo::IsUnlocked(kAdSkin, 0));
  EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 0);
}

TEST_F(Shop, TheBackKeyClosesTheShopAndFreesTheHomeScreen) {
  Open(0);
  EXPECT_TRUE(home->isStarted);
  Seconds(1.1f);    // the back key comes back on a second after the panel opened
  tk::Input::QueueBack();
  tk::Input::BeginFrame();
  Frames(30);
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_FALSE(home->isStarted);
  // A busy home screen does not open the shop.
  home->isStarted = true;
  shop->SetUp();
  EXPECT_FALSE(shop->gameObject()->activeSelf());
}

TEST(ItemList, ABadEntryIsNamedAndTheOthersStay) {
  ItemList list;
  auto errors = list.Parse(R"({"skinList": [
      {"id": 0},
      {"id": 1, "price": "cheap"},
      {"id": 5, "price": 300},
      {"id": 3, "price": 900},
      7]})",
                           "data/Test.json");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].ToString(), "data/Test.json: skinList[1].price: must be an integer");
  EXPECT_EQ(errors[1].field, "skinList[2].id");
  EXPECT_EQ(errors[2].field, "skinList[4]");
  ASSERT_EQ(list.skinList.size(), 5u);  // ids stay positions
  EXPECT_TRUE(list.skinList[0].valid);
  EXPECT_FALSE(list.skinList[1].valid);
  EXPECT_EQ(list.skinList[3].price, 900);
  EXPECT_FALSE(list.Get(5, 0).ok());
  EXPECT_TRUE(list.Get(3, 0).ok());
  EXPECT_FALSE(list.Get(0, 7).ok());  // no such list
  EXPECT_FALSE(ItemList().Parse("[", "data/Test.json").empty());
}

TEST_F(Shop, OpensWithTheValidEntriesAndStopsAtTheFirstInactiveOne) {
  Open(0);
  ItemList list;
  list.Parse(R"({"skinList": [{"id": 0}, {"id": 1, "price": -5}, {"id": 2, "price": 400},
                              {"id": 3, "isActive": false}, {"id": 4, "price": 100}]})",
             "data/Test.json");
  ASSERT_TRUE(shop->SetCatalogue(list).ok());
  shop->Refresh();
  std::vector<bool> shown;
  for (auto& b : shop->buttons) shown.push_back(b->gameObject()->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, false, false, false, false, false, false, false,
                                      false}));
  EXPECT_EQ(shop->ButtonOf(2)->nameText->text, "400<sprite=0>");
}

}  // namespace
