// The shop in the real main scene, opened by the home screen's shop button: tapping a locked skin
// shows it on the preview figure and spends nothing; the buy button says "Not enough coins!" and
// keeps the preview while coins are short, and buys the skin once they suffice.
#include <gtest/gtest.h>

#include "tests/flow/scenarios/MainSceneGame.h"

TEST(ShopInMainScene, ATappedLockedSkinIsPreviewedAndBoughtOnlyByTheBuyButton) {
  tktest::MainSceneGame game("shop-main");
  ASSERT_TRUE(game.error.empty()) << game.error;
  const std::string shop = "/Main/UI/Panels/ShopPanel";
  const std::string script =
      "until active /Main/UI/Home/ShopButton == true 10\n"
      "wait 2\n"
      "tap-ui /Main/UI/Home/ShopButton\n"
      "wait 1\n"
      "expect active " + shop + " == true\n"
      // Skin 3 costs 800 coins; the player has none.
      "tap-ui " + shop + "/Grid/Content/Card3\n"
      "expect get " + shop + "/Preview/Hero SkeletonAnimation.skin == \"3\"\n"
      "expect get " + shop + "/Preview/Name Text.text == \"Cowboy\"\n"
      "expect active " + shop + "/Preview/BuyButton == true\n"
      "expect active " + shop + "/Notice == false\n"
      "expect call PrefInfo GetCurrentSkin 0 == 0\n"
      "expect call PrefInfo IsUnlocked 3 0 == false\n"
      "tap-ui " + shop + "/Preview/BuyButton\n"
      "expect active " + shop + "/Notice == true\n"
      "expect get " + shop + "/Notice Text.text == \"Not enough coins!\"\n"
      "expect active " + shop + " == true\n"
      "expect get " + shop + "/Preview/Hero SkeletonAnimation.skin == \"3\"\n"
      "expect call PrefInfo IsUnlocked 3 0 == false\n"
      "expect call PrefInfo GetCurrentSkin 0 == 0\n"
      // With the coins the same button buys and wears it.
      "call @CoinManager AddCoin 800\n"
      "tap-ui " + shop + "/Preview/BuyButton\n"
      "expect call PrefInfo IsUnlocked 3 0 == true\n"
      "expect call PrefInfo GetCurrentSkin 0 == 3\n"
      "expect call @CoinManager GetCoin == 0\n"
      "expect active " + shop + "/Preview/BuyButton == false\n"
      "expect get " + shop + "/Grid/Content/Card3/Strip/Caption Text.text == \"IN USE\"\n";
  EXPECT_EQ(game.Run(script, "shop"), 0) << game.Log();
}
