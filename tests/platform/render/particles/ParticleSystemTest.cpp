// The particle system on a manual clock: lifetimes, emission, colour over life, shapes,
// simulation space, determinism, the fixed pool, and a headless draw.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace tk;

namespace {
// One tick of a 60 Hz clock; the tick counts in these tests follow from it.
constexpr float kDt = 1 / 60.0f;

// Gives each test a fresh current scene, a fixed random seed and one system whose particles live
// exactly 0.5 s. Tests set the remaining fields before Play().
class ParticleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.MakeCurrent();
    Random::Global().Seed(7);
    ps = scene.CreateObject("Effect")->AddComponent<ParticleSystem>();
    ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
  }
  void Run(float seconds) {
    // The slack stops float rounding in the summed steps from adding a tick: Run(0.1f) is meant to
    // be 6 ticks, not 7.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) scene.Tick(kDt);
  }
  Scene scene;
  ParticleSystem* ps = nullptr;
};

}  // namespace

TEST_F(ParticleFixture, BurstLivesItsLifetimeThenIsGone) {
  ps->burstCount = 10;
  ps->maxParticles = 16;
  ps->duration = 0.1f;
  ps->Play();
  // The burst comes out inside Play() itself; no tick has run yet.
  EXPECT_EQ(ps->ParticleCount(), 10);
  EXPECT_TRUE(ps->IsPlaying());
  // 27 ticks reach 0.45 s, short of the 0.5 s lifetime but well past the 0.1 s duration. The next
  // 6 reach 0.55 s, when the particles are gone and the system stops counting as playing.
  Run(0.45f);
  EXPECT_EQ(ps->ParticleCount(), 10);
  Run(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleFixture, BurstLargerThanThePoolEmitsWhatFits) {
  ps->maxParticles = 8;
  ps->burstCount = 20;
  // 20 are asked for and 8 fit. The excess is dropped, and the pool doesn't grow to hold it.
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 8);
  EXPECT_EQ(ps->Capacity(), 8u);
}

TEST_F(ParticleFixture, RateEmitsOverTheDurationOnly) {
  ps->rateOverTime = 50;
  ps->duration = 1;
  ps->maxParticles = 100;
  // A lifetime longer than the run, so no particle dies and the count equals the number emitted:
  // 50 a second for 1 s, with nothing added in the last half second. The pool of 100 is not the
  // limit here.
  ps->startLifetimeMin = ps->startLifetimeMax = 5;
  ps->Play();
  Run(1.5f);
  EXPECT_NEAR(ps->ParticleCount(), 50, 1);
  EXPECT_TRUE(ps->IsPlaying());  // not looping, but its particles still live
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_GT(ps->ParticleCount(), 0);  // stopping lets live particles finish
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleFixture, LoopingKeepsAFixedPoolAfterWarmUp) {
  ps->looping = true;
  ps->duration = 0.25f;
  ps->burstCount = 6;
  // Asks for far more than the pool holds: 6 per 0.25 s loop plus 200 a second is 224 a second,
  // which at 0.5 s each would keep about 112 alive. The 32 slots therefore stay under pressure
  // while particles die and are replaced.
  ps->rateOverTime = 200;
  ps->maxParticles = 32;
  ps->Play();
  Run(0.5f);
  const size_t capacity = ps->Capacity();
  // The address of slot 0, compared after 300 more ticks (5 s, 20 loops). Capacity alone would
  // miss a reallocation to the same size.
  const ParticleSystem::Particle* storage = &ps->GetParticle(0);
  for (int frame = 0; frame < 300; ++frame) {
    scene.Tick(kDt);
    ASSERT_LE(ps->ParticleCount(), 32);
  }
  EXPECT_EQ(ps->Capacity(), capacity);
  EXPECT_EQ(capacity, 32u);
  EXPECT_EQ(&ps->GetParticle(0), storage);  // never reallocated
  EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleFixture, ColourAndSizeFollowTheLife) {
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {0, 0, 1, 0};
  const Color mid = ps->ColorAt(0.5f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-5);
  EXPECT_NEAR(mid.b, 0.5f, 1e-5);
  EXPECT_NEAR(mid.a, 0.5f, 1e-5);
  ps->startSizeMin = ps->startSizeMax = 0.4f;
  ps->sizeStart = 1;
  ps->sizeEnd = 3;
  ps->burstCount = 1;
  ps->Play();
  Run(0.25f);
  // Halfway through the 0.5 s life the factor between sizeStart 1 and sizeEnd 3 is 2, so 0.4 * 2 =
  // 0.8.
  EXPECT_NEAR(ps->SizeAt(ps->GetParticle(0)), 0.8f, 0.02f);
}

TEST_F(ParticleFixture, GravityBendsAndDampingSlows) {
  ps->startSpeedMin = ps->startSpeedMax = 0;
  ps->gravity = {0, -10};
  ps->burstCount = 1;
  ps->Play();
  Run(0.3f);
  const auto& p = ps->GetParticle(0);
  // Starting at rest, 0.3 s at -10 gives a speed of -3 and a fall of about 0.5 * 10 * 0.09 = 0.45.
  // The looser -0.4 bound leaves room for the error of stepping in ticks.
  EXPECT_NEAR(p.velocity.y, -3.0f, 0.05f);
  EXPECT_LT(p.position.y, -0.4f);
}

TEST(ParticleShapes, EmitInsideTheirShape) {
  Scene scene;
  scene.MakeCurrent();
  Random::Global().Seed(3);
  GameObject* o = scene.CreateObject("Emitter");
  o->transform().SetLocalPosition({2, 1});
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->maxParticles = 200;
  ps->startSpeedMin = ps->startSpeedMax = 0;
  GameObject* spriteObj = scene.CreateObject("Sprite");
  spriteObj->transform().SetLocalPosition({-3, 0});
  auto* sr = spriteObj->AddComponent<SpriteRenderer>();
  sr->size = {2, 1};
  sr->pivot = {0, 0};  // the rectangle spans (-3, 0) .. (-1, 1)

  struct Case { ParticleShape shape; Rect bounds; };
  // Bounds are x, y, width, height in world units. Circle and Box are centred on the emitter at
  // (2, 1): a radius of 0.5 gives (1.5, 0.5) with size 1 by 1. Sprite takes the renderer's
  // rectangle instead, wherever the emitter stands.
  for (const Case& c : {Case{ParticleShape::Point, {2, 1, 0, 0}}, Case{ParticleShape::Circle, {1.5f, 0.5f, 1, 1}},
                        Case{ParticleShape::Box, {1.5f, 0.25f, 1, 1.5f}}, Case{ParticleShape::Sprite, {-3, 0, 2, 1}}}) {
    SCOPED_TRACE(int(c.shape));
    // Empties the 200-slot pool; otherwise the last shape's particles would fill it and be
    // measured against the new bounds.
    ps->Clear();
    ps->shape = c.shape;
    ps->shapeRadius = 0.5f;
    ps->shapeBox = {1, 1.5f};
    if (c.shape == ParticleShape::Sprite) ps->SetShapeSprite(sr);
    ps->Emit(200);
    // Only x and y of this rectangle are used, as running minimums; the maximums are kept apart
    // below.
    Rect seen{1e9f, 1e9f, 0, 0};
    float maxX = -1e9f, maxY = -1e9f;
    for (int i = 0; i < ps->ParticleCount(); ++i) {
      Vec2 p = ps->GetParticle(i).position;
      ASSERT_GE(p.x, c.bounds.x - 1e-4f);
      ASSERT_LE(p.x, c.bounds.x + c.bounds.w + 1e-4f);
      ASSERT_GE(p.y, c.bounds.y - 1e-4f);
      ASSERT_LE(p.y, c.bounds.y + c.bounds.h + 1e-4f);
      seen.x = std::min(seen.x, p.x), seen.y = std::min(seen.y, p.y);
      maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    // The emission fills the shape, not one corner of it.
    EXPECT_GE(maxX - seen.x, c.bounds.w * 0.8f);
    // Each axis must span at least 80% of the bounds. For Point the bounds have no size, so a span
    // of 0 passes.
    EXPECT_GE(maxY - seen.y, c.bounds.h * 0.8f);
  }
}

TEST(ParticleSpace, LocalParticlesFollowTheObjectWorldOnesStay) {
  Scene scene;
  scene.MakeCurrent();
  auto* world = scene.CreateObject("World")->AddComponent<ParticleSystem>();
  auto* local = scene.CreateObject("Local")->AddComponent<ParticleSystem>();
  local->simulationSpace = SimulationSpace::Local;
  for (ParticleSystem* ps : {world, local}) {
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startLifetimeMin = ps->startLifetimeMax = 2;
    ps->burstCount = 1;
    ps->Play();
    // The object moves after its burst is out, which is what separates the two spaces: a world
    // particle stays behind, while a local one keeps its offset from the object.
    ps->gameObject()->transform().SetLocalPosition({3, 0});
  }
  scene.Tick(kDt);
  EXPECT_EQ(world->GetParticle(0).position, Vec2(0, 0));
  EXPECT_EQ(local->GetParticle(0).position, Vec2(0, 0));  // local: drawn at the object, now (3, 0)
  auto g = test::MakeHeadless(100, 100);  // 10 px a unit, world (0, 0) at (50, 50)
  ASSERT_TRUE(g);
  local->startColor = local->endColor = {0, 1, 0, 1};
  local->startSizeMin = local->startSizeMax = 1;
  // Replaces the old particle with one emitted under the new colour and size before drawing.
  local->Clear();
  local->Emit(1);
  g->BeginFrame(Color::Black());
  local->Draw(*g);
  g->EndFrame();
  // The object at x = 3 lands at 50 + 3 * 10 = 80. The pixel at the world origin must stay black,
  // or the object's position was left out of the draw.
  EXPECT_TRUE(test::Near(g->ReadPixel(80, 50), {0, 1, 0, 1}, 8));
  EXPECT_TRUE(test::Near(g->ReadPixel(50, 50), Color::Black()));
}

TEST(ParticleDeterminism, SameSeedSameParticles) {
  // Builds its own scene and reseeds each time, so the two runs share no particles and start from
  // the same random sequence.
  auto run = [] {
    Scene scene;
    scene.MakeCurrent();
    Random::Global().Seed(42);
    auto* ps = scene.CreateObject("E")->AddComponent<ParticleSystem>();
    ps->burstCount = 12;
    ps->startSpeedMin = 1, ps->startSpeedMax = 3;
    ps->shape = ParticleShape::Circle;
    ps->gravity = {0, -2};
    ps->Play();
    for (int i = 0; i < 10; ++i) scene.Tick(kDt);
    std::vector<Vec2> out;
    for (int i = 0; i < ps->ParticleCount(); ++i) out.push_back(ps->GetParticle(i).position);
    return out;
  };
  const auto a = run(), b = run();
  ASSERT_EQ(a.size(), 12u);
  EXPECT_EQ(a, b);
  // Guards against an empty success: if the random values had no effect, all particles would
  // coincide and the runs would match anyway.
  EXPECT_NE(a[0], a[1]);
}

TEST(ParticleDraw, ABurstDrawsItsMidLifeColour) {
  Scene scene;
  scene.MakeCurrent();
  auto* ps = scene.CreateObject("E")->AddComponent<ParticleSystem>();
  ps->startSpeedMin = ps->startSpeedMax = 0;
  ps->startSizeMin = ps->startSizeMax = 2;
  ps->startLifetimeMin = ps->startLifetimeMax = 1;
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {0, 1, 0, 1};
  ps->burstCount = 3;
  ps->Play();
  for (int i = 0; i < 30; ++i) scene.Tick(kDt);  // half its life
  auto g = test::MakeHeadless(100, 100);
  ASSERT_TRUE(g);
  g->BeginFrame(Color::Black());
  ps->Draw(*g);
  g->EndFrame();
  // Half of red plus half of green is about 128 in each channel. Both colours are opaque, so three
  // particles stacked on one spot show the same colour as one.
  EXPECT_TRUE(test::Near(g->ReadPixel(50, 50), Color::FromRGBA8(128, 128, 0), 6));
  EXPECT_TRUE(test::Near(g->ReadPixel(5, 5), Color::Black()));
  // After its life nothing is drawn.
  for (int i = 0; i < 40; ++i) scene.Tick(kDt);
  g->BeginFrame(Color::Black());
  ps->Draw(*g);
  g->EndFrame();
  // 30 + 40 ticks make about 1.17 s, past the 1 s life.
  EXPECT_TRUE(test::Near(g->ReadPixel(50, 50), Color::Black()));
}
