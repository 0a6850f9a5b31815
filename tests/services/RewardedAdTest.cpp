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
  EXPECT_FALSE(RewardedScreen()->activeSelf());  // the loaded ad shows on the next frame
  Frames(1);
  EXPECT_TRUE(RewardedScreen()->activeSelf());
  EXPECT_TRUE(master->IsRewardedAdShowing());
  // The countdown here lasts 5 s. The single frame plus 4.9 s makes 295 frames, just short of 300,
  // and the next 0.2 s adds 12 and passes the end.
  Seconds(4.9f);
  EXPECT_TRUE(a.got.empty());
  // The label rounds up, so the last tenth of a second still reads 1 and not 0.
  EXPECT_EQ(RewardedScreen()->Find("Countdown")->GetComponent<Text>()->text, "1");
  Seconds(0.2f);
  ASSERT_EQ(a.got, std::vector<bool>{true});
  EXPECT_FALSE(RewardedScreen()->activeSelf());
  EXPECT_FALSE(master->IsRewardedAdShowing());
  // A granted reward clears the stored callback, unlike a failed load, which keeps it.
  EXPECT_FALSE(master->rewardCallBack);
  Seconds(6);
  EXPECT_EQ(a.got.size(), 1u);  // never granted twice
}

// The file is written before Build so that it is in place when the prefab starts. One frame into
// 2.5 s the label reads 3 because it rounds up.
TEST_F(RewardedAd, TheCountdownLengthComesFromTheSettings) {
  WriteSettings(R"({"rewardedSeconds": 2.5})");
  Build();
  Answers a;
  master->ShowRewardedAd(a.Callback());
  Frames(1);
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
  // Eight seconds outlasts the full 5 s countdown, so a countdown still running behind the closed
  // screen would show up as an answer.
  Seconds(8);
  EXPECT_TRUE(a.got.empty());
  EXPECT_FALSE(master->IsRewardedAdShowing());
  // The next request shows a fresh ad.
  master->ShowRewardedAd(a.Callback());
  // One frame is enough because a replacement ad was loaded during the long wait.
  Frames(1);
  EXPECT_TRUE(RewardedScreen()->activeSelf());
}

TEST_F(RewardedAd, NoFillAnswersFalseOnTheNextFrameAndKeepsTheCallback) {
  WriteSettings(R"({"adFill": "never"})");
  Build();
  Answers a;
  master->ShowRewardedAd(a.Callback());
  EXPECT_TRUE(a.got.empty());
  Frames(1);  // the load failure is read
  EXPECT_EQ(a.got, std::vector<bool>{false});
  EXPECT_FALSE(RewardedScreen()->activeSelf());
  EXPECT_TRUE(master->rewardCallBack);
  Seconds(6);
  // The callback is still stored after the false answer, so this guards against it being called a
  // second time.
  EXPECT_EQ(a.got.size(), 1u);
}

TEST_F(RewardedAd, AFailedLoadIsLoadedAgainSoTheNextRequestShows) {
  WriteSettings(R"({"adFill": "flaky"})");
  Build();  // the first load fills
  for (int i = 0; i < 3; ++i) {
    Answers a;
    master->ShowRewardedAd(a.Callback());
    Frames(2);
    EXPECT_TRUE(RewardedScreen()->activeSelf()) << "request " << i;
    ads->CloseAd();
    Seconds(1.5f);  // closed: loaded again after 1 s (that load fails, the request's load fills)
  }
  // The loads alternate between filling and failing. Load 1 at start-up serves request 0, and
  // closing it triggers load 2, which fails. Request 1 makes load 3 and its close load 4; request
  // 2 makes load 5 and its close load 6.
  EXPECT_EQ(ads->rewardedRequests, 6);
}

TEST_F(RewardedAd, ANewRequestReplacesThePendingCallbackWithoutASecondAd) {
  Build();
  Answers first, second;
  master->ShowRewardedAd(first.Callback());
  Seconds(1);
  ASSERT_TRUE(RewardedScreen()->activeSelf());
  master->ShowRewardedAd(second.Callback());  // while the first shows
  EXPECT_EQ(ads->rewardedRequests, 1);
  // The countdown keeps running from the first request: 1 s plus 4.2 s passes its 5 s end. Had the
  // second request restarted it, nothing would be granted yet.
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
  // The hook is static but captures a local by reference, so it must not outlive the test; the
  // fixture's TearDown clears it.
  MasterControl::showNoInternet = [&] { ++dialogs; };
  // Taken after Build so that the start-up load is not counted against the request.
  const int loads = ads->rewardedRequests;
  Answers a;
  master->ShowRewardedAd(a.Callback());
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(RewardedScreen()->activeSelf());
  Seconds(6);
  EXPECT_TRUE(a.got.empty());
  EXPECT_TRUE(master->rewardCallBack);
  EXPECT_EQ(ads->rewardedRequests, loads);
}

TEST_F(RewardedAd, TestAdAnswersTrueAtOnceWithoutAnAd) {
  // Either setting alone would stop a real ad, so a true answer can only come from testAD. It is
  // checked without running a frame, which proves that the answer arrives inside the call.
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
  Frames(1);
  // Joining at once guarantees that the signal is raised before the next check. The answer list
  // must still be empty then: the callback waits for the main thread's frame, so callers need no
  // locking.
  std::thread([&] { ads->OnRewarded(); }).join();  // a network reporting from its own thread
  EXPECT_TRUE(a.got.empty());
  Frames(1);
  EXPECT_EQ(a.got, std::vector<bool>{true});
}

}  // namespace
}  // namespace tk::test
