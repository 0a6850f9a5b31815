// Rewarded ads through MasterControl and the local ad network: the reward comes only when the
// countdown completes, once, to the newest caller; failures answer false at once.
#include "tests/services/ServicesFixture.h"

#include <thread>

#include "platform/ui/Button.h"

namespace tk::test {
namespace {

using RewardedAd = ServicesFixture;

TEST_F(RewardedAd, GrantedOnlyWhenTheCountdownCompletes) {
  Build();
  Answers a;
  master->ShowRewardedAd(a.Callback());
  EXPECT_TRUE(RewardedScreen()->activeSelf());
  EXPECT_TRUE(master->IsRewardedAdShowing());
  Seconds(4.9f);
  EXPECT_TRUE(a.got.empty());
  EXPECT_EQ(RewardedScreen()->Find("Countdown")->GetComponent<Text>()->text, "1");
  Seconds(0.2f);
  ASSERT_EQ(a.got, std::vector<bool>{true});
  EXPECT_FALSE(RewardedScreen()->activeSelf());
  EXPECT_FALSE(master->IsRewardedAdShowing());
  EXPECT_FALSE(master->rewardCallBack);
  Seconds(6);
  EXPECT_EQ(a.got.size(), 1u);  // never granted twice
}

TEST_F(RewardedAd, TheCountdownLengthComesFromTheSettings) {
  WriteSettings(R"({"rewardedSeconds": 2.5})");
  Build();
  Answers a;
  master->ShowRewardedAd(a.Callback());
  EXPECT_EQ(RewardedScreen()->Find("Countdown")->GetComponent<Text>()->text, "3");
  Seconds(2.4f);
  EXPECT_TRUE(a.got.empty());
  Seconds(0.2f);
  EXPECT_EQ(a.got, std::vector<bool>{true});
}

TEST_F(RewardedAd, ClosingEarlyGrantsNothing) {
  Build();
  Answers a;
  master->ShowRewardedAd(a.Callback());
  Seconds(2);
  RewardedScreen()->Find("Close")->GetComponent<Button>()->Click();
  EXPECT_FALSE(RewardedScreen()->activeSelf());
  Seconds(8);
  EXPECT_TRUE(a.got.empty());
  EXPECT_FALSE(master->IsRewardedAdShowing());
  // The next request shows a fresh ad.
  master->ShowRewardedAd(a.Callback());
  EXPECT_TRUE(RewardedScreen()->activeSelf());
}

TEST_F(RewardedAd, NoFillAnswersFalseAtOnceAndKeepsTheCallback) {
  WriteSettings(R"({"adFill": "never"})");
  Build();
  Answers a;
  master->ShowRewardedAd(a.Callback());
  EXPECT_EQ(a.got, std::vector<bool>{false});
  EXPECT_FALSE(RewardedScreen()->activeSelf());
  EXPECT_TRUE(master->rewardCallBack);
  Seconds(6);
  EXPECT_EQ(a.got.size(), 1u);
}

TEST_F(RewardedAd, FlakyFillAlternates) {
  WriteSettings(R"({"adFill": "flaky"})");
  Build();
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) {
    Answers a;
    master->ShowRewardedAd(a.Callback());
    shown.push_back(RewardedScreen()->activeSelf());
    EXPECT_EQ(a.got, shown.back() ? std::vector<bool>{} : std::vector<bool>{false}) << "request " << i;
    ads->CloseAd();
    Frames(1);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}

TEST_F(RewardedAd, ANewRequestReplacesThePendingCallbackWithoutASecondAd) {
  Build();
  Answers first, second;
  master->ShowRewardedAd(first.Callback());
  Seconds(1);
  master->ShowRewardedAd(second.Callback());  // while the first shows
  EXPECT_EQ(ads->rewardedRequests, 1);
  Seconds(4.2f);
  EXPECT_TRUE(first.got.empty());
  EXPECT_EQ(second.got, std::vector<bool>{true});
  Seconds(6);
  EXPECT_EQ(second.got.size(), 1u);
}

TEST_F(RewardedAd, NoNetworkOpensTheNoInternetDialogAndLeavesTheCallbackUnanswered) {
  WriteSettings(R"({"network": "offline"})");
  Build();
  int dialogs = 0;
  MasterControl::showNoInternet = [&] { ++dialogs; };
  Answers a;
  master->ShowRewardedAd(a.Callback());
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(RewardedScreen()->activeSelf());
  Seconds(6);
  EXPECT_TRUE(a.got.empty());
  EXPECT_TRUE(master->rewardCallBack);
  EXPECT_EQ(ads->rewardedRequests, 0);
}

TEST_F(RewardedAd, TestAdAnswersTrueAtOnceWithoutAnAd) {
  WriteSettings(R"({"network": "offline", "adFill": "never"})");
  Build();
  MasterControl::testAD = true;
  int dialogs = 0;
  MasterControl::showNoInternet = [&] { ++dialogs; };
  Answers a;
  master->ShowRewardedAd(a.Callback());
  EXPECT_EQ(a.got, std::vector<bool>{true});
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(RewardedScreen()->activeSelf());
}

TEST_F(RewardedAd, SignalsRaisedOffTheMainThreadAreAnsweredOnTheNextFrame) {
  Build();
  Answers a;
  master->ShowRewardedAd(a.Callback());
  std::thread([&] { ads->OnRewarded(); }).join();  // a network reporting from its own thread
  EXPECT_TRUE(a.got.empty());
  Frames(1);
  EXPECT_EQ(a.got, std::vector<bool>{true});
}

}  // namespace
}  // namespace tk::test
