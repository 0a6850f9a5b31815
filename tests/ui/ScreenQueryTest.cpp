// What the player sees, read through the real main scene as scripts read it: the start-up cover,
// the home screen, a panel over it, a level with its heads-up panel, and nothing once that panel
// is gone from a level in play.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "tests/flow/scenarios/MainSceneGame.h"
#include "ui/ScreenQuery.h"

TEST(ScreenQuery, NamesTheScreensShownFromStartUpToALevel) {
  tktest::MainSceneGame game("screens");
  ASSERT_TRUE(game.error.empty()) << game.error;
  EXPECT_EQ(ScreenQuery::ShownIn(game.rt->scene()), std::vector<std::string>{"Loading"});
  const int status = game.Run(R"(
until call ScreenQuery Shown == ["Home"] 4
tap-ui /Main/UI/Home/ShopButton
until call ScreenQuery Shown == ["Home","ShopPanel"] 2
wait 1.1
back
until call ScreenQuery Shown == ["Home"] 2
call @Controller PlayChallenge 1 Block
until call ScreenQuery Shown == ["Level"] 3
call @GameUI Deactive
expect call ScreenQuery Shown == []
)", "screens");
  EXPECT_EQ(status, 0) << game.Log();
  EXPECT_TRUE(ScreenQuery::IsDead(ScreenQuery::ShownIn(game.rt->scene())));
}
