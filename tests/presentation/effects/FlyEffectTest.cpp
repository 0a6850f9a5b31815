// Single flights: the callback on arrival, the pool that grows only when every object is in
// flight, and the flight to an object, which first stops every other flight.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/effects/FlyEffect.h"

using namespace tk;

namespace {
constexpr float kDt = 1 / 60.0f;

class FlyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.MakeCurrent();
    GameObject* root = scene.CreateObject("Fly");
    root->SetActive(false);
    scene.CreateObject("Holder", root);
    GameObject* spark = scene.CreateObject("Spark", root);
    spark->AddComponent<SpriteRenderer>();
    target = scene.CreateObject("Target");
    target->transform().SetPosition({1, 3});
    fly = root->AddComponent<FlyEffect>();
    fly->targets = {Ref<GameObject>(target)};
    root->SetActive(true);
    scene.Tick(kDt);
  }
  // Runs frames until `done` or two seconds have passed; the frames run.
  int RunUntil(const std::function<bool()>& done) {
    int frames = 0;
    while (!done() && frames < 120) scene.Tick(kDt), ++frames;
    return frames;
  }
  Scene scene;
  GameObject* target = nullptr;
  FlyEffect* fly = nullptr;
};
}  // namespace

TEST_F(FlyFixture, ArrivesAtItsTargetThenBurstsAndHides) {
  int arrived = 0;
  GameObject* flying = nullptr;
  fly->SetUp({-1, -3}, 0, [&] {
    ++arrived;
    flying = fly->listObjTransform.front().get();
    EXPECT_NEAR(flying->transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(flying->transform().position().y, 3, 1e-4f);
  });
  EXPECT_EQ(fly->Flying(), 1);
  EXPECT_LT(RunUntil([&] { return arrived > 0; }), 120);
  // The burst: it swells past 2.4 while its image fades, then hides.
  RunUntil([&] { return fly->Flying() == 0; });
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(flying->activeSelf());
  EXPECT_GT(flying->transform().localScale().x, 2.4f);
  EXPECT_LT(flying->GetComponent<SpriteRenderer>()->color.a, 0.5f);
  EXPECT_FALSE(fly->isActive);
}

TEST_F(FlyFixture, ThePoolGrowsOnlyWhileEveryObjectFlies) {
  int arrived = 0;
  for (int i = 0; i < 3; ++i) fly->SetUp({0, 0}, 0, [&] { ++arrived; });
  EXPECT_EQ(fly->listObjTransform.size(), 3u);
  RunUntil([&] { return fly->Flying() == 0; });
  EXPECT_EQ(arrived, 3);
  fly->SetUp({0, 0}, 0, [&] { ++arrived; });
  EXPECT_EQ(fly->listObjTransform.size(), 3u);  // a hidden one is reused
  // An unknown target calls back at once and flies nothing.
  fly->SetUp({0, 0}, 5, [&] { ++arrived; });
  EXPECT_EQ(arrived, 4);
  EXPECT_EQ(fly->Flying(), 1);
}

TEST_F(FlyFixture, AFlightToAnObjectStopsTheOthers) {
  int toTarget = 0, toOther = 0;
  fly->SetUp({0, 0}, 0, [&] { ++toTarget; });
  fly->SetUp({0, 0}, 0, [&] { ++toTarget; });
  GameObject* other = scene.CreateObject("Other");
  other->transform().SetPosition({-2, 2});
  fly->SetUp({0, 0}, other, [&] { ++toOther; });
  EXPECT_EQ(fly->Flying(), 1);
  RunUntil([&] { return fly->Flying() == 0; });
  EXPECT_EQ(toTarget, 0);
  EXPECT_EQ(toOther, 1);
}
