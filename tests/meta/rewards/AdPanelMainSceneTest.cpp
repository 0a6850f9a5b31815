// The ad panel in the real main scene: its backdrop fills the banner's strip while the banner
// shows over the home screen, and goes with the banner while a level is played.
#include <gtest/gtest.h>

#include "meta/rewards/AdPanel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/flow/scenarios/MainSceneGame.h"

TEST(AdPanel, TheBackdropFillsTheBannersStripOnlyWhileItShows) {
  tktest::MainSceneGame game("ad-panel");
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Run("wait 8\nexpect call @AdPanel IsShown == true\n", "home"), 0) << game.Log();
  ASSERT_NE(AdPanel::Instance, nullptr);
  const tk::Rect strip = AdPanel::Instance->backdrop->GetComponent<tk::RectTransform>()->CanvasRect();
  EXPECT_GT(tk::Canvas::reservedBottom, 0);
  EXPECT_FLOAT_EQ(strip.y, 0);
  EXPECT_FLOAT_EQ(strip.h, tk::Canvas::reservedBottom);
  EXPECT_FLOAT_EQ(strip.w, 1080);
  ASSERT_EQ(game.Run("call @Controller PlayChallenge 3 Block\nwait 3\nexpect call @AdPanel IsShown == false\n"
                     "call @GameController Close\nwait 6\nexpect call @AdPanel IsShown == true\n",
                     "level"),
            0)
      << game.Log();
}
