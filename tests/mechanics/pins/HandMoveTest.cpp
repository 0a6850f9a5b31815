// The tutorial hands: the drag gesture of HandMove frame by frame, HandTut's placing and hiding,
// and Block level 1's hand in the running game (first play, the pull, a replay).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "flow/LevelManager.h"
#include "mechanics/pins/NormalLevelMap.h"
#include "mechanics/pins/HandMove.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "mechanics/pins/HandTut.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {
// A hand under a parent with the marks A (0, 0) and B (0.45, 0): five full steps of 0.09 apart.
// Frames of 0.125 s so that the waits end on whole frames (0.5 s = 4 frames, 0.8 s = 7 frames).
struct Gesture : ::testing::Test {
  static constexpr float kDt = 0.125f;
  tk::Scene scene;
  tk::GameObject* hand = nullptr;
  tk::SkeletonAnimation* anim = nullptr;

  struct Frame {
    float x;
    bool shown;
    std::string animation;
  };

  void SetUp() override {
    scene.MakeCurrent();
    tk::GameObject* root = scene.CreateObject("Tut");
    tk::GameObject* a = root->CreateChild("A");
    tk::GameObject* b = root->CreateChild("B");
    b->transform().SetLocalPosition({0.45f, 0});
    hand = root->CreateChild("Hand");
    tk::GameObject* figure = hand->CreateChild("Anim");
    anim = figure->AddComponent<tk::SkeletonAnimation>();
    anim->skeleton = "skeletons/TutorialHand";
    anim->animation = "";
    auto* move = hand->AddComponent<HandMove>();
    move->a = a;
    move->b = b;
    hand->transform().SetLocalPosition({2, 2});  // anywhere: it starts on A
  }
  // Frames 1..n after creation.
  std::vector<Frame> Run(int n) {
    std::vector<Frame> frames;
    for (int i = 0; i < n; ++i) {
      scene.Tick(kDt);
      const auto& t = hand->transform();
      frames.push_back({t.localPosition().x, t.localScale().x > 0, anim->CurrentAnimationName(0)});
    }
    return frames;
  }
};
}  // namespace

TEST_F(Gesture, OneCycleWaitsShowsHoldsSlidesHoldsAndHidesBackOnA) {
  const auto f = Run(18);
  EXPECT_EQ(hand->GetComponent<HandMove>()->anim.get(), anim) << "found among the children";
  for (int i = 0; i < 4; ++i) {  // frames 1-4: the 0.5 s of delay2, hidden on A
    EXPECT_FALSE(f[i].shown) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(f[i].x, 0) << "frame " << i + 1;
  }
  // Frame 5 shows the hand on A with "click3"; it holds there for 0.5 s (frames 5-8).
  for (int i = 4; i < 8; ++i) {
    EXPECT_TRUE(f[i].shown) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(f[i].x, 0) << "frame " << i + 1;
    EXPECT_EQ(f[i].animation, "click3") << "frame " << i + 1;
  }
  // Frames 9-13 slide 0.09 a frame and land on B.
  for (int i = 8; i < 13; ++i) EXPECT_NEAR(f[i].x, 0.09f * (i - 7), 1e-5f) << "frame " << i + 1;
  // Frame 14 plays "click_loop" on B; it holds for delay3 (0.5 s the first time).
  for (int i = 13; i < 17; ++i) {
    EXPECT_FLOAT_EQ(f[i].x, 0.45f) << "frame " << i + 1;
    EXPECT_TRUE(f[i].shown) << "frame " << i + 1;
    EXPECT_EQ(f[i].animation, "click_loop") << "frame " << i + 1;
  }
  // Frame 18: back on A, hidden, the flags cleared for the next cycle.
  EXPECT_FLOAT_EQ(f[17].x, 0);
  EXPECT_FALSE(f[17].shown);
  const auto* move = hand->GetComponent<HandMove>();
  EXPECT_FALSE(move->isFirst);
  EXPECT_FALSE(move->isFirst2);
}

TEST_F(Gesture, LaterCyclesWaitHalfASecondAndHoldOnBForPointEight) {
  Run(18);
  const auto f = Run(21);  // frames 19-39
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(f[i].shown) << "frame " << i + 19;
  EXPECT_TRUE(f[4].shown) << "frame 23 starts the cycle";
  EXPECT_EQ(f[4].animation, "click3");
  EXPECT_FLOAT_EQ(f[12].x, 0.45f) << "frame 31 lands on B";
  EXPECT_EQ(f[13].animation, "click_loop");
  for (int i = 13; i < 20; ++i) EXPECT_TRUE(f[i].shown && f[i].x == 0.45f) << "frame " << i + 19 << " holds on B";
  EXPECT_FALSE(f[20].shown) << "frame 39 ends the 0.8 s hold";
  EXPECT_FLOAT_EQ(f[20].x, 0);
}

TEST(GestureMarks, AHandWithoutMarksStaysWhereItIs) {
  tk::Scene scene;
  scene.MakeCurrent();
  tk::GameObject* hand = scene.CreateObject("Hand");
  hand->transform().SetLocalPosition({1, 1});
  hand->AddComponent<HandMove>();
  for (int i = 0; i < 40; ++i) scene.Tick(0.1f);
  EXPECT_EQ(hand->transform().localPosition(), (tk::Vec2{1, 1}));
  EXPECT_EQ(hand->transform().localScale(), (tk::Vec2{1, 1}));
}

TEST(HandTutHand, RegistersHiddenThenShowsWhereSetAndHides) {
  tk::Scene scene;
  scene.MakeCurrent();
  tk::GameObject* parent = scene.CreateObject("Board");
  parent->transform().SetLocalPosition({1, 0});
  tk::GameObject* hand = parent->CreateChild("Hand");
  auto* tut = hand->AddComponent<HandTut>();
  scene.Tick(1 / 60.f);
  EXPECT_EQ(HandTut::Instance, tut);
  EXPECT_FALSE(hand->activeSelf()) << "hidden on start";

  HandTut::Instance->SetUp({0.5f, -1});
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_EQ(hand->transform().localPosition(), (tk::Vec2{0.5f, -1}));
  EXPECT_EQ(hand->transform().position(), (tk::Vec2{1.5f, -1})) << "a local position";
  scene.Tick(1 / 60.f);
  EXPECT_TRUE(hand->activeSelf()) << "set up after its start: it stays";

  HandTut::Instance->Hide();
  EXPECT_FALSE(hand->activeSelf());
  tk::Component::Destroy(hand);
  scene.Tick(1 / 60.f);
  EXPECT_EQ(HandTut::Instance, nullptr);
}

namespace {
// The game with its main scene, headless, on a fresh save.
struct LevelOneHand : ::testing::Test {
  tktest::HeadlessRun rt{"tut-hand"};
  std::ostringstream out, err;

  void SetUp() override {
    ASSERT_TRUE(rt) << rt.error();
    auto main = tk::SceneLoader::Load("scenes/Main");
    ASSERT_TRUE(main) << main.error().ToString();
    rt->scene().Adopt(std::move(*main));
    for (int i = 0; i < 5; ++i) rt->AdvanceFrame();
  }
  void Run(const std::string& script) {
    tk::ScriptRunner runner(*rt, out, err);
    ASSERT_EQ(runner.Run(script, "tut-hand"), 0) << err.str() << out.str();
  }
  NormalLevelMap* Map() {
    auto* lm = LevelManager::Instance;
    return lm ? dynamic_cast<NormalLevelMap*>(lm->selectedLevelMap.get()) : nullptr;
  }
  // The hand of the play under way (in the map's live copy).
  tk::GameObject* LiveHand() {
    NormalLevelMap* map = Map();
    return map && map->content ? map->content->Find("TutorialHand") : nullptr;
  }
};
}  // namespace

TEST_F(LevelOneHand, MovesOnTheFirstPlayGoesOnThePullAndStaysAwayOnAReplay) {
  Run("call @Controller PlayChallenge 1 Block\nwait 2\n");
  tk::GameObject* hand = LiveHand();
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->activeInHierarchy());
  EXPECT_EQ(Map()->tutObj.get(), hand) << "the map hides the hand the player sees";
  tk::GameObject* finger = hand->Find("Hand");
  ASSERT_NE(finger, nullptr);
  // Over three seconds the hand goes from the pin's handle (1.12, -0.9) to B, 0.9 to the right.
  float minX = 99, maxX = -99;
  bool shown = false;
  for (int i = 0; i < 180; ++i) {
    rt->AdvanceFrame();
    if (finger->transform().localScale().x <= 0) continue;
    shown = true;
    const tk::Vec2 p = finger->transform().position();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    EXPECT_NEAR(p.y, -0.9f, 1e-4f) << "along the pin";
  }
  EXPECT_TRUE(shown);
  EXPECT_NEAR(minX, 1.12f, 1e-4f);
  EXPECT_NEAR(maxX, 2.02f, 1e-4f);

  Run("tap 0 -0.9\nwait 0.1\n");
  EXPECT_FALSE(hand->activeInHierarchy()) << "the release on the pin hides it";
  Run("until get @GameController isLevelDone == true 20\n");

  Run("call @GameController SetUp 1 Block false false\nwait 2\n");
  tk::GameObject* again = LiveHand();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, hand) << "a fresh copy";
  EXPECT_FALSE(again->activeInHierarchy()) << "only the first play shows it";
}
