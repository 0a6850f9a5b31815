// The decorative chain lightning: its bolts chain from the object through one point each, every
// strand kinked with as many vertices as the bolt's length asks, the glow a pale blue of drawn
// strength; it is redrawn on its interval, keeps one point a bolt, and leaves the game's own
// random draws alone.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "presentation/effects/ChainLightning.h"

namespace {
struct Chain : ::testing::Test {
  tk::Scene scene;
  ChainLightning* chain = nullptr;
  void SetUp() override {
    scene.MakeCurrent();
    auto root = std::make_unique<tk::GameObject>("Storm");
    root->SetActive(false);
    root->transform().SetPosition({1, 2});
    tk::GameObject* strand = root->CreateChild("Strand");
    strand->AddComponent<tk::LineRenderer>();
    tk::GameObject* glow = root->CreateChild("Glow");
    glow->AddComponent<tk::LineRenderer>();
    chain = root->AddComponent<ChainLightning>();
    chain->strandTemplate = tk::Ref<tk::GameObject>(strand);
    chain->glowTemplate = tk::Ref<tk::GameObject>(glow);
    chain->chainLength = 3;
    chain->lightnings = 2;
    chain->refreshInterval = 0.1f;
    scene.Adopt(std::move(root))->SetActive(true);
  }
};
}  // namespace

TEST_F(Chain, BoltsChainThroughOnePointEachAndAreRedrawnOnTheirInterval) {
  const tk::Random::State before = tk::Random::Global().GetState();
  scene.Tick(1 / 60.f);
  ASSERT_EQ(chain->LightningBolts.size(), 3u);
  ASSERT_EQ(chain->Targets.size(), 3u);
  const tk::Vec2 origin{1, 2};
  for (size_t i = 0; i < 3; ++i) {
    const LightningBolt& bolt = chain->LightningBolts[i];
    EXPECT_TRUE(bolt.IsActive);
    ASSERT_EQ(bolt.lineRenderer.size(), 2u);
    const tk::Vec2 from = i == 0 ? origin : origin + chain->Targets[i - 1], to = origin + chain->Targets[i];
    for (auto& strand : bolt.lineRenderer) {
      ASSERT_EQ(strand->positionCount(), bolt.VertexCount((to - from).Length()));
      EXPECT_EQ(strand->points.front(), from);
      EXPECT_EQ(strand->points.back(), to);
      EXPECT_TRUE(strand->gameObject()->activeSelf());
    }
    ASSERT_TRUE(bolt.lightRenderer);
    EXPECT_EQ(bolt.lightRenderer->points, (std::vector<tk::Vec2>{from, to}));
    const tk::Color glow = bolt.lightRenderer->startColor;
    EXPECT_NEAR(glow.r, 144 / 255.f, 1e-6);
    EXPECT_NEAR(glow.g, 150 / 255.f, 1e-6);
    EXPECT_GE(glow.a, 0.2f);
  }
  // Within the interval it stands; after it, new points, still one a bolt.
  const std::vector<tk::Vec2> first = chain->Targets;
  scene.Tick(1 / 60.f);
  EXPECT_EQ(chain->Targets, first);
  for (int i = 0; i < 8; ++i) scene.Tick(1 / 60.f);
  EXPECT_NE(chain->Targets, first);
  EXPECT_EQ(chain->Targets.size(), 3u);
  EXPECT_EQ(tk::Random::Global().GetState(), before) << "a decoration draws from its own generator";
}

TEST(LightningBoltShape, VerticesFollowTheLength) {
  // trunc(d / 0.2) + 2 beyond one segment, else 4.
  LightningBolt bolt(0.2f, 0);
  struct Case { float d; int n; };
  for (Case c : {Case{0.1f, 4}, {0.2f, 4}, {0.5f, 4}, {1.0f, 7}, {2.05f, 12}}) EXPECT_EQ(bolt.VertexCount(c.d), c.n) << c.d;
}
