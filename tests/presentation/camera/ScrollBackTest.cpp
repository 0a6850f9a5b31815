// The build-mode camera: intro zoom, drag with clamping, pinch and wheel zoom, disable.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/camera/ScrollBack.h"

using namespace tk;

namespace {
// Drives a ScrollBack on a rig in a 540 × 960 screen and checks the rig's position and the
// camera's size. A static hook hands the component the fixture's `touches`, so a test edits that
// vector and then runs a Frame. Gestures are read as changes between frames: one Frame sets the
// reference, the next moves or zooms. SetUp runs the intro first, so tests start at size 7.84.
constexpr float kDt = 1 / 60.0f;

class ScrollFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.MakeCurrent();
    CameraShake::screenSizeOverride = Vec2{540, 960};
    ScrollBack::touchSource = [this](std::vector<Vec2>& out) { out = touches; };
    rigObj = scene.CreateObject("Rig");
    rigObj->SetActive(false);
    cam = scene.CreateObject("Cam", rigObj)->AddComponent<Camera>();
    cam->orthographicSize = 4.44f;
    scroll = rigObj->AddComponent<ScrollBack>();
    scroll->cam = Ref<Camera>(cam);
    rigObj->SetActive(true);
    for (int i = 0; i < 200 && !scroll->init; ++i) Frame();
  }
  // The hooks are static and `touchSource` captures this fixture, so it must be cleared before the
  // fixture goes.
  void TearDown() override {
    ScrollBack::touchSource = nullptr;
    CameraShake::screenSizeOverride.reset();
    Input::Reset();
  }
  void Frame() {
    Input::BeginFrame();
    scene.Tick(kDt);
  }
  Vec2 Rig() const { return rigObj->transform().localPosition(); }
  Scene scene;
  GameObject* rigObj = nullptr;
  Camera* cam = nullptr;
  ScrollBack* scroll = nullptr;
  std::vector<Vec2> touches;
};

}  // namespace

TEST_F(ScrollFixture, IntroZoomEndsOnTheBuildSize) {
  EXPECT_TRUE(scroll->init);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.84f);
  EXPECT_FLOAT_EQ(scroll->defaultZoom, 4.44f);
  EXPECT_EQ(Rig(), Vec2(9.24f, 6.22f));
  EXPECT_EQ(ScrollBack::Instance, scroll);
}

TEST_F(ScrollFixture, DragMovesOppositeTheFingerAtMostTwoUnitsAFrameWithinBounds) {
  touches = {{0.5f, 0.5f}};
  Frame();
  touches = {{0.6f, 0.45f}};  // 0.1 right, 0.05 down: the view goes left and up by 14 ×
  Frame();
  // The size is half the view's height, so half its width is 0.5625 × 7.84 = 4.41.
  const float bx = 18 - 0.5625f * 7.84f, by = 14.65f - 7.84f;  // 13.59, 6.81
  EXPECT_NEAR(Rig().x, 9.24f - 1.4f, 1e-4);
  EXPECT_NEAR(Rig().y, by, 1e-4);  // 6.22 + 0.7 passes the top bound
  // Far to the left: clamped at -(18 - aspect × size), reached in 2-unit steps.
  touches = {{5.0f, 0.45f}};
  Frame();
  EXPECT_NEAR(Vec2::Distance(Rig(), {9.24f - 1.4f, by}), 2.0f, 1e-3);
  // The finger rests now, yet the rig goes on to its target: 19.43 units remain, ten steps of at
  // most 2.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(Rig().x, -bx, 1e-3);
  EXPECT_NEAR(Rig().y, by, 1e-3);
  touches.clear();
  Frame();
  EXPECT_FALSE(scroll->isDown);
}

TEST_F(ScrollFixture, PinchScalesBySizeRatioWithinFiveToThirteen) {
  struct Case { float from, to, size; };
  // The size is multiplied by from / to: 0.4 / 0.2 doubles 7.84 to 15.68, cut to 13; 0.2 / 0.4
  // halves it to 3.92, raised to 5.
  for (const Case& c : {Case{0.4f, 0.32f, 7.84f * 1.25f}, Case{0.4f, 0.2f, 13.0f}, Case{0.2f, 0.4f, 5.0f}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    cam->SetOrthographicSize(7.84f);
    touches = {{0.3f, 0.5f}, {0.3f + c.from, 0.5f}};
    Frame();  // remembers the distance and the size
    touches = {{0.3f, 0.5f}, {0.3f + c.to, 0.5f}};
    Frame();
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3);
    EXPECT_EQ(Rig(), scroll->GetPos(Rig()));  // placed on a clamped target
    // A frame without fingers ends the pinch, so the next case measures its own starting distance.
    touches.clear();
    Frame();
  }
}

TEST_F(ScrollFixture, WheelStandsInForThePinch) {
  struct Case { float wheel, size; };
  // 1.189207 is the fourth root of 2, so four notches double or halve the size: -4 gives 15.68,
  // cut to 13, and 8 gives 1.96, raised to 5.
  for (const Case& c : {Case{-4, 13.0f}, Case{-1, 7.84f * 1.189207f}, Case{1, 7.84f / 1.189207f}, Case{8, 5.0f}}) {
    SCOPED_TRACE(c.wheel);
    cam->SetOrthographicSize(7.84f);
    Input::QueueWheel(c.wheel);
    Frame();
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3);
  }
  // A bigger view narrows the bounds: the rig is clamped into them.
  EXPECT_EQ(Rig(), scroll->GetPos(Rig()));
}

TEST_F(ScrollFixture, DisablingRestoresTheZoomAndReleases) {
  touches = {{0.5f, 0.5f}};
  Frame();
  // Cleared first, so that finding it true afterwards shows that disabling sets it again.
  scroll->active = false;
  scroll->SetEnabled(false);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 4.44f);
  EXPECT_TRUE(scroll->active);
  EXPECT_FALSE(scroll->isDown);
}
