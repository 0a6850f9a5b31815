// The facade's other promises: one MasterControl, interstitials refused for now (the local network
// shows one when asked directly), the banner, store links only from the list, and sharing.
#include "tests/services/ServicesFixture.h"

#include "platform/ui/Button.h"

namespace tk::test {
namespace {

using ServicesFacade = ServicesFixture;

TEST_F(ServicesFacade, ASecondMasterControlRemovesItself) {
  Build();
  auto copy = SceneLoader::Load("prefabs/Services");
  ASSERT_TRUE(copy.ok());
  // Adopt takes the tree over, so second is a plain pointer that the scene owns.
  GameObject* second = scene->Adopt(std::move(copy.value()));
  Frames(1);
  EXPECT_EQ(MasterControl::Instance, master);
  // Only the copy's MasterControl object is gone; its root is still there to be searched. The
  // Instance pointers must go on naming the first prefab's components, or callers would be left
  // with the removed ones.
  EXPECT_EQ(second->Find("MasterControl"), nullptr);
  EXPECT_EQ(AnalyticsManager::Instance, root->Find("AnalyticsManager")->GetComponent<AnalyticsManager>());
  EXPECT_TRUE(master->isInit);
}

TEST_F(ServicesFacade, AFreshPlayerIsRefusedAnInterstitialButTheLocalNetworkShowsOneDirectly) {
  Build();
  EXPECT_FALSE(master->ShowInterstitialAd(nullptr));
  EXPECT_FALSE(InterstitialScreen()->activeSelf());

  ads->LoadInterstitial();
  ASSERT_TRUE(ads->IsInterstitialReady());
  ASSERT_TRUE(ads->ShowInterstitial());
  GameObject* close = InterstitialScreen()->Find("Close");
  EXPECT_FALSE(close->activeSelf());
  Seconds(1.9f);
  // CloseAd returns false and leaves the ad open during the first 2 s, the same time for which the
  // Close button stays hidden.
  EXPECT_FALSE(ads->CloseAd());  // not skippable yet
  Seconds(0.2f);
  ASSERT_TRUE(close->activeSelf());
  close->GetComponent<Button>()->Click();
  EXPECT_FALSE(InterstitialScreen()->activeSelf());
  // Closing only stores a signal. The facade picks it up in its next frame and sets it back to 0,
  // so the value has to be checked before Frames runs.
  EXPECT_EQ(ads->signals().interstitialClosed.load(), AdSignals::kShown);
  Frames(1);
  EXPECT_EQ(ads->signals().interstitialClosed.load(), 0);  // read by the facade
}

TEST_F(ServicesFacade, TheBannerShowsFourSecondsAfterItsRequestWhenFilled) {
  for (const char* fill : {"always", "never"}) {
    SCOPED_TRACE(fill);
    WriteSettings(std::string(R"({"adFill": ")") + fill + "\"}");
    Build();  // the banner is requested at start-up
    // Build has already run 3 frames, so 3.8 s more makes 231 frames, below the 240 of 4 s. The
    // next 0.3 s brings it to 249.
    Seconds(3.8f);
    EXPECT_FALSE(ads->IsBannerShown());
    Seconds(0.3f);
    EXPECT_EQ(ads->IsBannerShown(), std::string(fill) == "always");
    // Ends this round's services before the next settings are written, so that no earlier
    // MasterControl is around when the prefab is built again.
    scene.reset();
  }
}

TEST_F(ServicesFacade, OpenUrlOpensOnlyTheStorePagesOfTheList) {
  WriteSettings(R"({"storeLinks": ["https://store.example/tollkeep"]})");
  Build();
  EXPECT_TRUE(master->OpenURL("https://store.example/tollkeep"));
  // The whole address has to match: another path, another scheme or another host is each enough
  // for a refusal, and so is an empty string.
  for (const char* refused : {"https://store.example/other", "http://store.example/tollkeep",
                              "https://tollkeep.itch.io/tollkeep", ""})
    EXPECT_FALSE(master->OpenURL(refused)) << refused;
  // The record holds the accepted address alone, so the refused ones were not opened either.
  EXPECT_EQ(AppInfo::OpenedURLs(), std::vector<std::string>{"https://store.example/tollkeep"});
}

TEST_F(ServicesFacade, ShareLogsInFirstThenCopiesTheLinkAndSaysSo) {
  WriteSettings(R"({"shareLink": "https://share.example/tk"})");
  Build();
  std::vector<std::string> notices;
  // The title and text are joined with a bar so that one comparison covers both. The static hook
  // captures a local and is cleared in TearDown.
  ShareManager::showShareNotice = [&](const std::string& title, const std::string& text) {
    notices.push_back(title + "|" + text);
  };
  ShareManager& share = *ShareManager::Instance;
  // The login finishes inside the call, as no frame runs before it is checked. This first call is
  // used up by the login, so the player has to share again.
  share.ShareLink();  // not logged in: a login, no share
  EXPECT_TRUE(share.network().IsLoggedIn());
  EXPECT_EQ(AppInfo::ClipboardText(), "");
  EXPECT_TRUE(notices.empty());
  share.ShareLink();
  // The message is a fixed sentence followed by the shareLink setting, and the notice repeats the
  // same text under the game's title.
  EXPECT_EQ(AppInfo::ClipboardText(), "OMG This game is real now! Download now: https://share.example/tk");
  EXPECT_EQ(notices, std::vector<std::string>{"Tollkeep|OMG This game is real now! Download now: https://share.example/tk"});
}

TEST_F(ServicesFacade, NotificationManagerRegistersAndInitsOnce) {
  Build();
  ASSERT_TRUE(LocalNotificationManager::Instance);
  // Building the prefab registers the instance but does not initialise it; that takes an explicit
  // Init. The second Init call must do no harm, though only the flag is checked here.
  EXPECT_FALSE(LocalNotificationManager::Instance->isInit);
  LocalNotificationManager::Instance->Init();
  LocalNotificationManager::Instance->Init();
  EXPECT_TRUE(LocalNotificationManager::Instance->isInit);
}

}  // namespace
}  // namespace tk::test
