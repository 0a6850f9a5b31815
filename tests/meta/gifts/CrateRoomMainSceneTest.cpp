// The crate room in the real main scene, opened from the home screen: three keys open three
// crates and pay their coins, a key-less room locks its crates until a completed ad gives three
// more, and after the ninth crate only the close control is left.
#include <gtest/gtest.h>

#include "meta/gifts/RandomCratePanel.h"
#include "platform/core/Assets.h"
#include "state/Wallet.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
const std::string kRoom = "/Main/UI/Panels/RandomCratePanel";
const std::string kAd = "/Main/Services/MasterControl/Ads/LocalAds/RewardedAd";
std::string Crate(int i) { return kRoom + "/Box/Crates/Crate" + std::to_string(i); }
}  // namespace

TEST(CrateRoom, ThreeKeysOpenThreeCratesAndAnAdGivesThreeMore) {
  tktest::MainSceneGame game("crates");
  ASSERT_TRUE(game.error.empty()) << game.error;
  auto run = [&](const std::string& script) { ASSERT_EQ(game.Run(script, "crates"), 0) << game.Log(); };
  run("until active /Main/UI/Home/CrateButton == true 10\nwait 2\n"
      "tap-ui /Main/UI/Home/CrateButton\nwait 2\n"
      "expect get " + kRoom + "/Box/Best/Value Text.text == \"1000<sprite=0>\"\n"
      "expect pref-int Key == 0\n");
  RandomCratePanel* room = RandomCratePanel::Instance;
  ASSERT_NE(room, nullptr);
  int prizes = 0;
  for (int i : {0, 4, 8}) prizes += room->crates[size_t(i)]->prize.id;
  run("tap-ui " + Crate(0) + "\ntap-ui " + Crate(0) + "\n"  // an open crate takes no second key
      "expect get " + kRoom + " RandomCratePanel.keys == 2\n"
      "tap-ui " + Crate(4) + "\ntap-ui " + Crate(8) + "\nwait 1.5\n"
      "expect active " + Crate(4) + "/Prize == true\n"
      "expect active " + Crate(1) + "/Lock == true\n"
      "expect active " + Crate(0) + "/Lock == false\n"
      "expect active " + kRoom + "/Box/MoreKeys == true\n"
      "expect active " + kRoom + "/Box/Keys == false\n"
      // Without a key a crate stays shut.
      "tap-ui " + Crate(1) + "\n"
      "expect get " + kRoom + " RandomCratePanel.opened == 3\n");
  EXPECT_EQ(Wallet::Coins(), prizes);
  // A closed ad gives nothing; a completed one three keys and no locks.
  run("tap-ui " + kRoom + "/Box/MoreKeys\nwait 1\ntap-ui " + kAd + "/Close\nwait 6\n"
      "expect get " + kRoom + " RandomCratePanel.keys == 0\n"
      "tap-ui " + kRoom + "/Box/MoreKeys\nwait 5.5\n"
      "expect get " + kRoom + " RandomCratePanel.keys == 3\n"
      "expect active " + Crate(1) + "/Lock == false\n"
      "expect active " + kRoom + "/Box/MoreKeys == false\n");
  // Nine opened: only the close control is left, and it leads home.
  std::string rest;
  for (int i : {1, 2, 3}) rest += "tap-ui " + Crate(i) + "\n";
  rest += "tap-ui " + kRoom + "/Box/MoreKeys\nwait 5.5\n";
  for (int i : {5, 6, 7}) rest += "tap-ui " + Crate(i) + "\n";
  run(rest + "expect get " + kRoom + " RandomCratePanel.opened == 9\n"
             "expect active " + kRoom + "/Box/Close == true\n"
             "expect active " + kRoom + "/Box/MoreKeys == false\n"
             "expect active " + kRoom + "/Box/Skip == false\n"
             "wait 1.5\ntap-ui " + kRoom + "/Box/Close\nwait 1\n"
             "expect active " + kRoom + " == false\n"
             "expect get /Main/UI/Home Home.isStarted == false\n");
  int all = 0;
  for (const PrizeInfo& p : room->prizeInfos) all += p.id;
  EXPECT_EQ(Wallet::Coins(), all);
}

// After the first win of every fifth Block level the crate room opens before the win screen; its
// skip control and the back key both lead on to the win screen, and a replay goes straight there.
TEST(CrateRoom, OpensAfterTheFirstWinOfAFifthLevelThenTheWinScreen) {
  auto proof = tk::Assets::ReadText("proofs/Block/Level 5.txt");
  ASSERT_TRUE(proof) << proof.error().ToString();
  // Level 5's winning moves, for the replay.
  const std::string replay = "call @GameController Retry\nwait 2\ntap 0 -1.356\nwait 1\n"
                             "until get @GameController canDrawPin == true 20\ntap 0 0.756\n"
                             "until get @GameController isLevelDone == true 20\n";
  for (const std::string& leave : {"tap-ui " + kRoom + "/Box/Skip\n", std::string("back\n")}) {
    SCOPED_TRACE(leave);
    tktest::MainSceneGame game("crates-after-level");
    ASSERT_TRUE(game.error.empty()) << game.error;
    auto run = [&](const std::string& script) { ASSERT_EQ(game.Run(script, "crates"), 0) << game.Log(); };
    run("wait 2\n" + *proof + "until call ScreenQuery Shown == [\"RandomCratePanel\"] 5\n");
    RandomCratePanel* room = RandomCratePanel::Instance;
    ASSERT_NE(room, nullptr);
    const int before = Wallet::Coins();
    run("tap-ui " + Crate(0) + "\ntap-ui " + Crate(1) + "\ntap-ui " + Crate(2) + "\nwait 2\n"
        "expect active " + kRoom + "/Box/Skip == true\n");
    int prizes = 0;
    for (int i : {0, 1, 2}) prizes += room->crates[size_t(i)]->prize.id;
    EXPECT_EQ(Wallet::Coins() - before, prizes);
    run(leave + "until call ScreenQuery Shown == [\"ResultPanel\"] 5\n");
    run(replay + "wait 2.5\nexpect call ScreenQuery Shown == [\"ResultPanel\"]\n");
  }
}
