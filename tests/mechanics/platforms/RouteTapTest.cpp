// Real pointer presses in a headless game: a press on an arrow or on a platform that has a crowd
// standing on it reaches the route's tap targets, above the figures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/battle/TestLevel.h"
#include "mechanics/platforms/RouteLevelKind.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Graphics.h"
#include "platform/input/Input.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {
struct RouteTaps : ::testing::Test {
  TestLevel level;  // first: it outlives the run's scene
  tktest::HeadlessRun run{"route-taps"};
  void SetUp() override {
    ASSERT_TRUE(run) << run.error();
    level.kind = &RouteLevelKind::Get();
    level.Open(run->scene());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) run->AdvanceFrame();
  }
  void Press(tk::Vec2 world) {
    const tk::Vec2 px = run->graphics().WorldToScreen(world);
    tk::Input::QueuePointer(tk::PointerPhase::Down, px);
    Frames(1);
    tk::Input::QueuePointer(tk::PointerPhase::Up, px);
    Frames(1);
  }
};
}  // namespace

TEST_F(RouteTaps, PressesReachArrowsAndCrowdedPlatforms) {
  std::ifstream in(std::string(TK_FIXTURES) + "/routes/ThreeStops.json");
  std::stringstream text;
  text << in.rdbuf();
  auto tree = tk::SceneLoader::FromText(text.str(), "routes/ThreeStops");
  ASSERT_TRUE(tree) << tree.error().ToString();
  tk::GameObject* root = run->scene().Adopt(std::move(*tree));
  Frames(6);
  Platform* start = root->Find("Platforms/Start")->GetComponent<Platform>();
  Platform* nearP = root->Find("Platforms/Near")->GetComponent<Platform>();
  auto* gm = root->GetComponent<GroupManager>();

  // On the arrow's middle, 1.35 from Start towards Near.
  Press(start->GetPos() + tk::Vec2{0, 1.35f});
  EXPECT_TRUE(gm->isMoving());
  EXPECT_FALSE(PlatformManager::Of(*gm)->canMove);
  for (int i = 0; i < 600 && !PlatformManager::Of(*gm)->canMove; ++i) Frames(1);
  ASSERT_TRUE(PlatformManager::Of(*gm)->canMove);
  ASSERT_EQ(nearP->GetGroup(), root->Find("Heroes")->GetComponent<CharacterGroup>());

  // On Far's centre, where the enemies' leader stands.
  Press(root->Find("Platforms/Far")->GetComponent<Platform>()->GetPos());
  EXPECT_TRUE(gm->isMoving());
}
