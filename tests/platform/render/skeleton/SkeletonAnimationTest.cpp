// The animation player on a manual clock: queueing with delays, the asked name under a
// fallback, logging once, skins and looks switching part images, and ink where a figure stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "../RenderTestSupport.h"

namespace tk {
namespace {

// Collects the log lines of the "skeleton" module while a test runs, so tests can count how often
// a fallback was reported.
class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.MakeCurrent();
    previous = Log::SetSink([this](LogLevel, std::string_view module, std::string_view text) {
      if (module == "skeleton") lines.emplace_back(text);
    });
  }
  // The installed sink captures this fixture, so it must be replaced before the fixture is
  // destroyed.
  void TearDown() override { Log::SetSink(previous); }

  SkeletonAnimation* Make(const std::string& kind, const std::string& skin = "0") {
    GameObject* o = scene.CreateObject(kind);
    auto* a = o->AddComponent<SkeletonAnimation>();
    a->skeleton = "skeletons/" + kind;
    a->skin = skin;
    // Data() comes after the skeleton and skin are set, so a figure that can't be loaded fails
    // here, with its kind in the message.
    EXPECT_NE(a->Data(), nullptr) << kind;
    return a;
  }
  int Lines(const std::string& needle) const {
    int n = 0;
    // Adds 1 for each line that contains the text, however often it occurs within that line.
    for (const auto& l : lines) n += l.find(needle) != std::string::npos;
    return n;
  }

  Scene scene;
  Log::Sink previous;
  std::vector<std::string> lines;
};

TEST_F(SkeletonAnimationTest, QueuedAnimationStartsAfterItsDelay) {
  SkeletonAnimation* a = Make("EnemyBoss");
  a->SetAnimation(0, "die3", true);
  a->AddAnimation(0, "idle", true, 1.7f);  // delay > 0: from the start of the looping die3
  // The delay counts from the start of die3, not from the end of a pass. 100 ticks reach 1.667 s,
  // just short of 1.7; three more reach 1.717 s, leaving 0.017 s already played of idle.
  for (int i = 0; i < 100; ++i) a->Advance(1 / 60.f);  // 1.667 s
  EXPECT_EQ(a->CurrentAnimationName(0), "die3");
  for (int i = 0; i < 3; ++i) a->Advance(1 / 60.f);  // 1.717 s
  EXPECT_EQ(a->CurrentAnimationName(0), "idle");
  EXPECT_NEAR(a->State().TrackTime(0), 0.017f, 0.002f);  // the overshoot is carried
}

TEST_F(SkeletonAnimationTest, ZeroDelayWaitsForOnePassAndCompletionsAreReported) {
  SkeletonAnimation* a = Make("Hero");
  std::vector<std::string> completed;
  // Joins track and name, so "0attack3" means that attack3 completed on track 0.
  a->SetCompleteListener([&](int track, const std::string& name) { completed.push_back(std::to_string(track) + name); });
  a->SetAnimation(0, "attack3", false);
  const float d = a->State().CurrentAnimation(0)->duration;
  a->AddAnimation(0, "win", false, 0);
  a->AddAnimation(0, "idle", true, 0);
  a->Advance(d * 0.9f);
  EXPECT_EQ(a->CurrentAnimationName(0), "attack3");
  // 0.9 and 0.2 of the pass make 1.1, so attack3 has ended and win has begun. Idle stays queued
  // behind win until win's own pass is over.
  a->Advance(d * 0.2f);
  EXPECT_EQ(a->CurrentAnimationName(0), "win");
  EXPECT_EQ(completed, std::vector<std::string>{"0attack3"});
  a->Advance(a->State().CurrentAnimation(0)->duration);
  EXPECT_EQ(a->CurrentAnimationName(0), "idle");
  // Queued behind a pass that ended long ago, it starts from its beginning.
  a->SetAnimation(0, "win", false);
  // Far past the end of win. The time spent waiting there must not count towards lose: after a
  // further 0.1 s its track time is 0.1, not several seconds.
  a->Advance(5.0f);
  a->AddAnimation(0, "lose", true, 0);
  a->Advance(0.1f);
  EXPECT_EQ(a->CurrentAnimationName(0), "lose");
  EXPECT_NEAR(a->State().TrackTime(0), 0.1f, 1e-4f);
  // SetAnimation drops the queue.
  a->AddAnimation(0, "win", false, 0.1f);
  // Replaces both the playing entry and the queued win. Had win survived, its 0.1 s delay would
  // have run out within the next second.
  a->SetAnimation(0, "run", true);
  a->Advance(1.0f);
  EXPECT_EQ(a->CurrentAnimationName(0), "run");
}

TEST_F(SkeletonAnimationTest, AddOnAnEmptyTrackWaitsForTheDelay) {
  SkeletonAnimation* a = Make("Hero");
  // With nothing playing there is no pass to wait for, so the delay runs by itself. Until it is
  // over the track reports an empty name.
  a->State().ClearTrack(1);
  a->AddAnimation(1, "win", true, 0.5f);
  EXPECT_EQ(a->CurrentAnimationName(1), "");
  a->Advance(0.6f);
  EXPECT_EQ(a->CurrentAnimationName(1), "win");
}

TEST_F(SkeletonAnimationTest, AttackFiresItsHitFrame) {
  // Drives the state directly, without a component or scene, so the test controls every step of
  // time.
  AnimationState state;
  auto data = SkeletonData::Load("skeletons/Hero");
  ASSERT_TRUE(data.ok());
  state.SetData(*data);
  std::vector<float> hits;
  float clock = 0;
  state.SetEventListener([&](int, const std::string& name, const std::string& ev) {
    if (ev == "hit") hits.push_back(clock);
    EXPECT_EQ(name, "attack");
  });
  state.SetAnimation(0, "attack", true);
  const float d = state.CurrentAnimation(0)->duration;
  for (int i = 0; i < 120; ++i) {
    // Moves before Update, so a hit is stamped with the time at the end of the tick that fired it.
    clock += 1 / 60.f;
    state.Update(1 / 60.f);
  }
  // 120 ticks are 2 s, and one hit is expected for each whole pass that fits. With a pass of 0.6
  // s, 2 / 0.6 = 3.33 is cut to 3. A hit in the unfinished pass after them would break the count.
  ASSERT_EQ(hits.size(), size_t(2.0f / d));
  EXPECT_GT(hits[0], d * 0.4f);  // after the wind-up
}

TEST_F(SkeletonAnimationTest, NewAnimationBlendsInOverTheMix) {
  AnimationState state;
  state.SetData(*SkeletonData::Load("skeletons/Hero"));
  std::vector<BonePose> bones;
  std::vector<float> alpha;
  const int arm = state.Data()->FindBone("armF");
  state.SetAnimation(0, "lose", true);  // arm held at -5 degrees
  state.Update(0.5f);
  state.SetAnimation(0, "win", true);   // arm up at 160 and more
  state.Update(0.05f);
  state.Apply(bones, alpha);
  // 0.05 s into the blend the arm must be clearly between the two poses, at neither -5 nor 160. At
  // 0.11 s the blend has to be over.
  EXPECT_GT(bones[arm].rotation, 40.f);
  EXPECT_LT(bones[arm].rotation, 120.f);
  state.Update(0.06f);
  state.Apply(bones, alpha);
  EXPECT_GT(bones[arm].rotation, 155.f);
  // Set before SetAnimation, so the switch has no blend: Apply gives the new pose at once, without
  // an Update between.
  state.mixDuration = 0;  // a cut
  state.SetAnimation(0, "lose", true);
  state.Apply(bones, alpha);
  EXPECT_NEAR(bones[arm].rotation, -5.f, 0.01f);
}

TEST_F(SkeletonAnimationTest, MissingNamePlaysItsFamilyAndLogsOnce) {
  SkeletonAnimation* a = Make("Princess");
  SkeletonAnimation* b = Make("Princess");
  a->SetAnimation(0, "attack3_fancy", true);
  b->SetAnimation(0, "attack3_fancy", true);
  a->SetAnimation(0, "attack3_fancy", false);
  // Two names are kept: the one asked for, which callers read back, and that of the animation
  // really playing, here attack3.
  EXPECT_EQ(a->CurrentAnimationName(0), "attack3_fancy");
  EXPECT_EQ(a->State().CurrentAnimation(0)->name, "attack3");
  // Three requests from two components give one line, so the record of what was logged is shared
  // between figures of the same skeleton.
  EXPECT_EQ(Lines("attack3_fancy"), 1);
  // Another skeleton logs the same name for itself.
  Make("Hero")->SetAnimation(0, "attack3_fancy", true);
  EXPECT_EQ(Lines("attack3_fancy"), 2);
}

TEST_F(SkeletonAnimationTest, SkinsAndLooksSwitchPartImages) {
  SkeletonAnimation* a = Make("Hero");
  const SkeletonData* d = a->Data();
  const int hat = d->FindPart("hat"), torso = d->FindPart("torso");
  // -1 means that the part has no image now; other values index the skeleton's images. Check for
  // -1 before indexing, as the ASSERT_GE below does.
  EXPECT_EQ(a->PartImage(hat), -1);  // the default hero goes bare-headed
  a->SetSkin("4");
  ASSERT_GE(a->PartImage(hat), 0);
  EXPECT_EQ(d->images[a->PartImage(hat)], "art/figures/hats/wizard.svg");
  EXPECT_EQ(d->images[a->PartImage(torso)], "art/figures/hero/torso_purple.svg");
  // A missing skin draws "0" and logs once.
  a->SetSkin("99");
  // The fallback shows in the skin returned by ActiveSkin(), and the hat of skin "4" goes with it.
  // Asking for "99" again must not add a second line.
  EXPECT_EQ(a->ActiveSkin()->name, "0");
  EXPECT_EQ(a->PartImage(hat), -1);
  a->SetSkin("99");
  a->ActiveSkin();
  EXPECT_EQ(Lines("\"99\""), 1);

  SkeletonAnimation* e = Make("Enemy");
  const int plate = e->Data()->FindPart("plate");
  e->SetAnimation(0, "idle", true);
  EXPECT_EQ(e->PartImage(plate), -1);
  // Here the animation, not the skin, supplies the image: the plate is absent in idle and appears
  // with this name.
  e->SetAnimation(0, "run2_shield2", true);
  EXPECT_EQ(e->Data()->images[e->PartImage(plate)], "art/figures/armour/plate2.svg");
  EXPECT_TRUE(Lines("run2_shield2") == 0);  // a look is authored, not a fallback
}

TEST_F(SkeletonAnimationTest, RescueReleasesTheRope) {
  SkeletonAnimation* a = Make("Hero");
  a->ShowPart("rope", true);
  a->SetAnimation(0, "rescue", false);
  // Steps just past the end of the pass, by which time the part shown by hand must have been taken
  // off again.
  a->Advance(a->State().CurrentAnimation(0)->duration + 0.01f);
  EXPECT_TRUE(a->showParts.empty());
}

// Draws one figure into a 200 × 200 target showing 1 × 1 world units around it.
Color Probe(SkeletonAnimation* a, Graphics& g, Vec2 world) {
  Camera2D cam;
  // Half the view's height, so 200 pixels cover 1 unit. Centred on y = 0.3, the view reaches from
  // -0.2 to 0.8, which holds a figure standing at 0; points to probe must lie inside it.
  cam.orthoSize = 0.5f;
  cam.position = {0, 0.3f};
  g.SetCamera(cam);
  g.BeginFrame(Color::FromRGBA8(0x8B, 0xCB, 0x5A));
  a->Draw(g);
  g.EndFrame();
  Vec2 px = g.WorldToScreen(world);
  return g.ReadPixel(int(px.x), int(px.y));
}

TEST_F(SkeletonAnimationTest, DrawnFigurePutsInkWhereItStands) {
  auto g = test::MakeHeadless(200, 200);
  ASSERT_NE(g, nullptr);
  SkeletonAnimation* a = Make("Hero");
  a->animation.clear();
  a->SetAnimation(0, "idle", true);
  // World points on the figure standing at the origin: two on its body and one beside it, where
  // only the background should show.
  const Vec2 face{0.0f, 0.425f}, belly{-0.05f, 0.27f}, air{-0.4f, 0.7f};
  EXPECT_TRUE(test::Near(Probe(a, *g, face), Color::FromHex("#FFD2A8").value(), 12));
  Color blue = Probe(a, *g, belly);
  // Compares channels instead of an exact colour, so shading on the coat doesn't matter. The same
  // point must turn from mostly blue to mostly red with the skin.
  EXPECT_GT(blue.b, blue.r + 0.3f);
  EXPECT_TRUE(test::Near(Probe(a, *g, air), Color::FromRGBA8(0x8B, 0xCB, 0x5A), 2));
  a->SetSkin("11");  // the red coat
  Color red = Probe(a, *g, belly);
  EXPECT_GT(red.r, red.b + 0.3f);
  // Moved and mirrored, the figure follows its object.
  a->transform().SetLocalPosition({0.3f, 0});
  a->flipX = true;
  // The face lies at x = 0, on the mirror axis, so flipping leaves it there and only the move of
  // 0.3 shifts it. Its old place must show background again.
  EXPECT_TRUE(test::Near(Probe(a, *g, face + Vec2{0.3f, 0}), Color::FromHex("#FFD2A8").value(), 12));
  EXPECT_TRUE(test::Near(Probe(a, *g, face), Color::FromRGBA8(0x8B, 0xCB, 0x5A), 2));
}

TEST_F(SkeletonAnimationTest, SceneFrameAdvancesWithTimeScale) {
  SkeletonAnimation* a = Make("Hero");
  a->timeScale = 2;
  a->SetAnimation(0, "win", true);
  scene.Tick(0.1f);
  // Measures against the step the scene reports for the frame. With a step of 0.1 s and a time
  // scale of 2 the track stands at 0.2 s.
  EXPECT_NEAR(a->State().TrackTime(0), 2 * scene.time().deltaTime, 1e-4f);
}

}  // namespace
}  // namespace tk
