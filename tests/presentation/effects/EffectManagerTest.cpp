// The effect pool, the shipped effect prefabs, fireworks, the pulse and the gallery sheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/background/BackGroundManager.h"
#include "presentation/background/ScrollTexture.h"
#include "presentation/effects/EffectGallery.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/effects/LightningEffect.h"
#include "presentation/effects/ExplodeEffect.h"
#include "presentation/effects/SmokeEffect.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace tk;

namespace {
// Checks the effect manager on two fixtures, one with bare hand-made templates for the pool's
// rules and one with the shipped prefab for real effects, then the gallery and the background
// prefab. An effect's type is its index in the manager's templates, and `Get` hands out a free
// instance without reserving it: it becomes busy only when it is activated or its `isUsing` is
// set. Time passes only through `Scene::Tick`, so durations are counted in frames of 1/60 s.
// Several hooks and `Instance` pointers are static and shared between tests, so a test that
// replaces a hook puts it back.
constexpr float kDt = 1 / 60.0f;

// A manager with hand-made templates: type 0 a plain effect, type 1 none, type 2 a plain effect.
class PoolFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.MakeCurrent();
    GameObject* m = scene.CreateObject("Effects");
    m->SetActive(false);
    manager = m->AddComponent<EffectManager>();
    for (int type : {0, 1, 2}) {
      if (type == 1) {
        // The empty entry holds index 1, so the next template keeps type 2.
        manager->templates.emplace_back();
        continue;
      }
      GameObject* t = scene.CreateObject("T" + std::to_string(type), m);
      t->SetActive(false);
      t->AddComponent<EffectAbstract>();
      manager->templates.emplace_back(t);
    }
    // Activated only once the templates are in place, because the tick below runs Start, which
    // fills the pool from them.
    m->SetActive(true);
    scene.Tick(kDt);
  }
  Scene scene;
  EffectManager* manager = nullptr;
};

class ShippedEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.MakeCurrent();
    Random::Global().Seed(5);
    auto tree = SceneLoader::Load("prefabs/effects/EffectManager");
    // A fatal failure in SetUp also skips the test body, so the tests can use `manager` without
    // checking it again.
    ASSERT_TRUE(tree.ok()) << tree.error().ToString();
    manager = scene.Adopt(std::move(*tree))->GetComponent<EffectManager>();
    ASSERT_TRUE(manager);
    scene.Tick(kDt);
  }
  Scene scene;
  EffectManager* manager = nullptr;
};

}  // namespace

TEST_F(PoolFixture, StartMakesOneHiddenInstancePerTemplate) {
  EXPECT_EQ(EffectManager::Instance, manager);
  EXPECT_EQ(manager->PoolSize(0), 1u);
  EXPECT_EQ(manager->PoolSize(1), 0u);
  EXPECT_EQ(manager->PoolSize(2), 1u);
  EffectAbstract* e = manager->Get(0);
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(e->gameObject()->parent(), manager->gameObject());
  EXPECT_EQ(manager->Get(0), e);  // still free: the same instance
  EXPECT_EQ(manager->Get(1), nullptr);
  // Types past the end of the templates or below zero give null, as does the empty template.
  EXPECT_EQ(manager->Get(14), nullptr);
  EXPECT_EQ(manager->Get(-1), nullptr);
}

TEST_F(PoolFixture, AllInUseGrowsThePoolAndAFreedOneIsReused) {
  EffectAbstract* first = manager->Get(2);
  first->isUsing = true;
  EffectAbstract* second = manager->Get(2);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(manager->PoolSize(2), 2u);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  second->isUsing = true;
  EXPECT_EQ(manager->PoolSize(2), 2u);
  // Both instances are busy, so this call adds a third, which stays free because nothing marks it.
  EXPECT_NE(manager->Get(2), second);
  EXPECT_EQ(manager->PoolSize(2), 3u);
  first->Deactive();
  // The third instance is free as well, yet the first comes back: the earliest free one in the
  // pool wins.
  EXPECT_EQ(manager->Get(2), first);
}

TEST_F(PoolFixture, PulseStepsAndWraps) {
  float a = manager->a;
  // The phase moves by pi / 20 a frame whatever the time step, so a full turn takes 40 frames and
  // 45 are sure to pass the wrap.
  for (int i = 0; i < 45; ++i) {
    scene.Tick(kDt);
    // The value belongs to the phase before this frame's step, so it is compared before `a` moves
    // on.
    EXPECT_NEAR(manager->GetSinValue(), std::sin(a), 1e-5);
    a += kPi / 20;
    // The wrap goes to exactly 0 and drops any excess over 2 pi.
    if (a >= 2 * kPi) a = 0;
    EXPECT_NEAR(manager->a, a, 1e-4);
    EXPECT_LT(manager->a, 2 * kPi);
  }
}

TEST_F(ShippedEffects, EveryUsedTypeShowsPlaysAndFreesItself) {
  for (int type : kGalleryEffectTypes) {
    SCOPED_TRACE(type);
    EffectAbstract* e = manager->Get(type);
    ASSERT_TRUE(e);
    if (auto* bolt = dynamic_cast<LightningEffect*>(e))
      bolt->Active(Vec2{1, 2}, Vec2{1, 0});  // drawn between two points; Active(pos) does nothing
    else
      e->Active(Vec2{1, 2});
    EXPECT_TRUE(e->gameObject()->activeInHierarchy());
    EXPECT_TRUE(e->IsUsing());
    EXPECT_NE(manager->Get(type), e);  // busy: a second one is made
  }
  for (int i = 0; i < 180; ++i) scene.Tick(kDt);  // 3 s: longer than any effect
  for (int type : kGalleryEffectTypes) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(manager->Get(type)->IsUsing());
  }
}

TEST_F(ShippedEffects, SmokeFromASpriteAndExplodeTrigger) {
  std::vector<std::string> triggers;
  // The hook captures the local `triggers` by reference, so it has to be cleared before the test
  // returns.
  ExplodeEffect::setTrigger = [&](GameObject*, const std::string& t) { triggers.push_back(t); };
  auto* blast = dynamic_cast<ExplodeEffect*>(manager->Get(5));
  ASSERT_TRUE(blast);
  // The hook ignores the object it is given, so the blast's own object can stand as `anim`.
  blast->anim = Ref<GameObject>(blast->gameObject());
  blast->Active(Vec2{0, 0});
  EXPECT_EQ(triggers, std::vector<std::string>{"Explode"});
  // 110 frames are 1.83 s, still inside the busy time; the 15 after them bring it to 2.08 s, just
  // past it.
  for (int i = 0; i < 110; ++i) scene.Tick(kDt);
  EXPECT_TRUE(blast->IsUsing());  // busy for 2 s
  for (int i = 0; i < 15; ++i) scene.Tick(kDt);
  EXPECT_FALSE(blast->IsUsing());
  ExplodeEffect::setTrigger = nullptr;

  GameObject* spriteObj = scene.CreateObject("Sprite");
  // Well away from the origin, about 3.6 units, so particles within 0.75 of this point must have
  // been placed by the sprite's position.
  spriteObj->transform().SetLocalPosition({-2, -3});
  auto* sr = spriteObj->AddComponent<SpriteRenderer>();
  auto* smoke = dynamic_cast<SmokeEffect*>(manager->Get(0));
  ASSERT_TRUE(smoke);
  smoke->Active(sr);
  EXPECT_EQ(smoke->ps->shape, ParticleShape::Sprite);
  for (int i = 0; i < smoke->ps->ParticleCount(); ++i)
    EXPECT_LT(Vec2::Distance(smoke->ps->GetParticle(i).position, {-2, -3}), 0.75f);
}

TEST_F(ShippedEffects, FireworksPlayTheirBurstsAndTheSecondItsSound) {
  std::vector<float> sounds;
  // Kept and put back at the end, since the replacement captures a local vector and the hook
  // outlives this test.
  auto wired = EffectManager::playFireworkSound;
  EffectManager::playFireworkSound = [&](float v) { sounds.push_back(v); };
  ASSERT_FALSE(manager->fireworks.empty());
  ASSERT_FALSE(manager->fireworks2.empty());
  manager->PlayFireWork();
  EXPECT_TRUE(sounds.empty());
  for (auto& f : manager->fireworks) EXPECT_TRUE(f->IsPlaying());
  for (auto& f : manager->fireworks2) EXPECT_FALSE(f->IsPlaying());
  manager->PlayFireWork2();
  EXPECT_EQ(sounds, std::vector<float>{1.0f});
  // No tick runs after the call, so the particles must be emitted during `PlayFireWork2` itself.
  for (auto& f : manager->fireworks2) EXPECT_GT(f->ParticleCount(), 0);
  EffectManager::playFireworkSound = wired;
}

TEST(EffectGallery, WritesAContactSheetAndRestoresTheScene) {
  // A scene is made current beforehand so that the test can tell whether the gallery, once done,
  // hands back the one it found.
  Scene outer;
  outer.MakeCurrent();
  auto g = test::MakeHeadless(320, 240);
  ASSERT_TRUE(g);
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("tk_gallery_" + std::to_string(::getpid()));
  RenderEffectGallery(*g, dir);
  EXPECT_EQ(Scene::Current(), &outer);
  ASSERT_TRUE(std::filesystem::exists(dir / "effects.png"));
  EXPECT_GT(std::filesystem::file_size(dir / "effects.png"), 1000u);
  // Something bright was drawn over the navy backdrop.
  int bright = 0;
  // Every fourth pixel each way gives 4800 samples; one counts as bright when its channels average
  // above 150.
  for (int y = 0; y < 240; y += 4)
    for (int x = 0; x < 320; x += 4)
      if (Color c = g->ReadPixel(x, y); c.R8() + c.G8() + c.B8() > 450) ++bright;
  EXPECT_GT(bright, 20);
  std::filesystem::remove_all(dir);
}

// `Set` is called with a game mode, an index and a path. The shadow goes with the picture rather
// than with the way it was chosen: on for the two beach pictures, off for home.
TEST(BackGround, PicturesByIndexModeAndSpriteWithTheBeachShadow) {
  Scene scene;
  scene.MakeCurrent();
  auto tree = SceneLoader::Load("prefabs/effects/BackGround");
  ASSERT_TRUE(tree.ok()) << tree.error().ToString();
  GameObject* root = scene.Adopt(std::move(*tree));
  auto* bg = root->GetComponent<BackGroundManager>();
  ASSERT_EQ(BackGroundManager::Instance, bg);
  GameObject* shadow = root->Find("Shadow");
  bg->Set(GameMode::Dig);
  EXPECT_EQ(bg->Current(), "art/backgrounds/dig_beach.svg");
  EXPECT_TRUE(shadow->activeSelf());
  bg->Set(0);
  EXPECT_EQ(bg->Current(), "art/backgrounds/home.svg");
  EXPECT_FALSE(shadow->activeSelf());
  bg->Set(7);  // no such picture: unchanged
  EXPECT_EQ(bg->Current(), "art/backgrounds/home.svg");
  bg->Set(std::string("art/backgrounds/beach_shadow.svg"));
  EXPECT_TRUE(shadow->activeSelf());
}

TEST(BackGround, OnlyTheFirstScrollTextureScrolls) {
  Scene scene;
  scene.MakeCurrent();
  auto tree = SceneLoader::Load("prefabs/effects/BackGround");
  ASSERT_TRUE(tree.ok()) << tree.error().ToString();
  GameObject* root = scene.Adopt(std::move(*tree));
  auto* first = root->Find("Clouds")->GetComponent<ScrollTexture>();
  ASSERT_EQ(ScrollTexture::Instance, first);
  auto* tiles = first->material.get();
  auto* second = scene.CreateObject("Other")->AddComponent<ScrollTexture>();
  // Both components share one set of tiles, so if the second scrolled too, the offset would reach
  // 0.10 after one second instead of 0.05.
  second->material = Ref<TiledSprite>(tiles);
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(ScrollTexture::Instance, first);
  for (int i = 0; i < 60; ++i) scene.Tick(kDt);
  EXPECT_NEAR(tiles->offset.x, 0.05f, 1e-4);  // down (1, 0) × speed 0.05 × 1 s, once
  EXPECT_NEAR(tiles->offset.y, 0, 1e-6);
  first->SetEnabled(false);
  // Disabling the registered one leaves no instance; the second does not take its place.
  EXPECT_EQ(ScrollTexture::Instance, nullptr);
}
