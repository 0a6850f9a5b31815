// Colliders whose shape the physics world refused (a wall of no size, a road from a point to
// itself) are inert while the game runs and harmless when it ends.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform/runtime/RunHelpers.h"

TEST(RuntimeTeardown, RefusedShapesEndCleanly) {
  {
    tktest::HeadlessRun rt("teardown", TK_FIXTURES "/badinput");
    ASSERT_TRUE(rt) << rt.error();
    auto scene = tk::SceneLoader::Load("scenes/RefusedShapes");
    ASSERT_TRUE(scene) << scene.error().ToString();
    rt->scene().Adopt(std::move(*scene));
    for (int i = 0; i < 3; ++i) rt->AdvanceFrame();
    ASSERT_EQ(tk::Physics2D::OverlapPointAll({0, 0}).size(), 1u) << "the sound floor is in the world";
    EXPECT_TRUE(tk::Physics2D::OverlapPointAll({1, 1}).empty());
    // Disabling and enabling again builds nothing and releases nothing twice.
    tk::GameObject* wall = rt->scene().Find("/RefusedShapes/FlatWall");
    wall->SetActive(false);
    wall->SetActive(true);
    rt->AdvanceFrame();
  }  // the runtime ends here: the scene's colliders release before the world goes
  SUCCEED();
}
