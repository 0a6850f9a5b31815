// The camera rig on a manual clock: screen fitting, Restore, shaking and zooming.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "presentation/camera/CameraShake.h"

using namespace tk;

namespace {
constexpr float kDt = 1 / 60.0f;

// A rig with a main camera at (0, 0) and a second camera at (0.5, 0), both children of the rig.
class RigFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.MakeCurrent();
    Random::Global().Seed(11);
    CameraShake::screenSizeOverride = Vec2{540, 960};
    rigObj = scene.CreateObject("Rig");
    rigObj->SetActive(false);
    for (int i = 0; i < 2; ++i) {
      GameObject* c = scene.CreateObject("Cam" + std::to_string(i), rigObj);
      c->transform().SetLocalPosition({0.5f * float(i), 0});
      cams.push_back(c->AddComponent<Camera>());
    }
    rig = rigObj->AddComponent<CameraShake>();
    for (Camera* c : cams) {
      rig->cams.emplace_back(c->gameObject());
      rig->cameras.emplace_back(c);
    }
    rigObj->SetActive(true);
    scene.Tick(kDt);  // Start fits the screen
  }
  void TearDown() override { CameraShake::screenSizeOverride.reset(); }
  int RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    int n = 0;
    while (!done() && n < maxFrames) scene.Tick(kDt), ++n;
    return n;
  }
  Scene scene;
  GameObject* rigObj = nullptr;
  CameraShake* rig = nullptr;
  std::vector<Camera*> cams;
};

}  // namespace

TEST(CameraFit, SizesForScreens) {
  struct Case { float w, h, bandLow, size; };
  for (const Case& c : {Case{540, 960, 0.73f, 4.444f},   // 9:16 shows 5 units across
                        Case{1080, 1920, 0.73f, 4.444f},
                        Case{768, 1024, 0.73f, 6.31f},   // 3:4 gets the fixed size
                        Case{700, 1000, 0.73f, 3.571f},  // 0.70 at start: fitted
                        Case{700, 1000, 0.65f, 6.31f},   // 0.70 after Restore: fixed
                        Case{640, 1000, 0.65f, 3.906f},  // 0.64: below the band
                        Case{780, 1000, 0.65f, 3.205f}}) {  // 0.78: above it
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(CameraShake::FitSize(c.w, c.h, 5, c.bandLow), c.size, 2e-3);
  }
}

TEST_F(RigFixture, StartFitsCameraZeroAndRestoreRefitsEveryCamera) {
  EXPECT_EQ(CameraShake::Instance, rig);
  EXPECT_NEAR(cams[0]->orthographicSize, 4.444f, 1e-3);
  EXPECT_NEAR(rig->defaultSize, 4.444f, 1e-3);

  CameraShake::screenSizeOverride = Vec2{700, 1000};
  rigObj->transform().SetLocalPosition({2, 3});
  rig->ZoomIn({1, 1}, 2);
  scene.Tick(kDt);
  rig->Restore();
  EXPECT_FALSE(rig->IsZooming());
  EXPECT_EQ(rigObj->transform().localPosition(), Vec2(0, 0));
  for (Camera* c : cams) EXPECT_NEAR(c->orthographicSize, 6.31f, 1e-4);
  scene.Tick(kDt);
  EXPECT_NEAR(cams[0]->orthographicSize, 6.31f, 1e-4);  // the stopped zoom does not resume
}

TEST_F(RigFixture, ShakeOffsetsAddUpThenReturnHome) {
  rig->Shake(0.2f, 3 * kDt - 1e-4f);  // three shaking frames
  EXPECT_TRUE(rig->isShaking());
  // Replay the same draws: each frame adds one unit-ball point × power to every camera.
  Random replay;
  replay.SetState(Random::Global().GetState());
  Vec2 expected[2] = {{0, 0}, {0.5f, 0}};
  for (int frame = 0; frame < 3; ++frame)
    for (Vec2& e : expected) {
      float x, y, z;
      do {
        x = replay.Range(-1.0f, 1.0f), y = replay.Range(-1.0f, 1.0f), z = replay.Range(-1.0f, 1.0f);
      } while (x * x + y * y + z * z > 1.0f);
      e += Vec2{x, y} * 0.2f;
    }
  for (int frame = 0; frame < 3; ++frame) scene.Tick(kDt);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(cams[size_t(i)]->transform().localPosition().x, expected[i].x, 1e-5);
    EXPECT_NEAR(cams[size_t(i)]->transform().localPosition().y, expected[i].y, 1e-5);
  }
  EXPECT_FALSE(rig->isShaking());
  RunUntil([&] { return cams[0]->transform().localPosition() == rig->defaultPos; }, 200);
  // Every camera goes halfway to camera 0's start each frame.
  EXPECT_EQ(cams[0]->transform().localPosition(), Vec2(0, 0));
  EXPECT_NEAR(cams[1]->transform().localPosition().Length(), 0, 1e-3);
}

TEST_F(RigFixture, ZoomInThenOutEndStates) {
  const Vec2 target{1, 2};
  const float gap = cams[0]->orthographicSize - cams[1]->orthographicSize;  // only camera 0 was fitted
  rig->ZoomIn(target, 3);
  const int frames = RunUntil([&] { return !rig->IsZooming(); });
  EXPECT_GT(frames, 10);
  EXPECT_EQ(rigObj->transform().localPosition(), target);
  EXPECT_LE(cams[0]->orthographicSize, 3.0f);
  EXPECT_GT(cams[0]->orthographicSize, 3.0f - 1.5f * kDt - 1e-4f);  // stops at the first step below
  EXPECT_NEAR(cams[0]->orthographicSize - cams[1]->orthographicSize, gap, 1e-4);  // both shrank alike
  EXPECT_NEAR(rig->defaultSize, 4.444f, 1e-3);

  rig->ZoomOut();
  RunUntil([&] { return !rig->IsZooming(); });
  EXPECT_EQ(rigObj->transform().localPosition(), Vec2(0, 0));
  for (Camera* c : cams) EXPECT_FLOAT_EQ(c->orthographicSize, rig->defaultSize);
}

TEST_F(RigFixture, SecondCameraAndSecondInstance) {
  rig->SetActiveSecondCamera(false);
  EXPECT_FALSE(cams[1]->gameObject()->activeSelf());
  rig->SetActiveSecondCamera(true);
  EXPECT_TRUE(cams[1]->gameObject()->activeSelf());

  auto* other = scene.CreateObject("Rig2")->AddComponent<CameraShake>();
  EXPECT_EQ(CameraShake::Instance, rig);  // the first one stays registered
  Component::Destroy(rigObj);
  scene.Tick(kDt);
  EXPECT_EQ(CameraShake::Instance, nullptr);
  (void)other;
}
