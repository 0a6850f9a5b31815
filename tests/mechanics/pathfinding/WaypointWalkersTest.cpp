// Decorative walkers on a hand-placed waypoint graph.
#include <gtest/gtest.h>

#include <regex>

#include "mechanics/pathfinding/Soldier.h"
#include "mechanics/pathfinding/WalkWayPoint.h"
#include "mechanics/pathfinding/WalkablePathes.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/save/PreferenceStore.h"
#include "state/PrefInfo.h"

namespace {
// The tests build small waypoint graphs under one root and let Soldier components stand or walk on
// them. Points come first, then links, then Collect, then the walkers, whose first frame picks the
// nearest collected waypoint. From there the long test compares the state before and after each
// frame, since targets, pauses and speeds vary from run to run. The static WalkablePathes instance
// ties walkers to the graph, and the scene has to be current before anything is created.
struct Walkers : ::testing::Test {
  tk::Scene scene;
  tk::GameObject* root = nullptr;
  void SetUp() override {
    scene.MakeCurrent();
    root = scene.CreateObject("Pathes");
  }
  // Waypoints under the root, created before the WalkablePathes so that it collects them.
  WalkWayPoint* Point(const char* name, tk::Vec2 at) {
    auto* o = scene.CreateObject(name, root);
    o->transform().SetLocalPosition(at);
    return o->AddComponent<WalkWayPoint>();
  }
  WalkablePathes* Collect() { return root->AddComponent<WalkablePathes>(); }
  // Links one direction only: b joins the next list of a, and a joins the prev list of b. A path
  // walkable both ways needs a second call with the arguments swapped.
  static void Link(WalkWayPoint* a, WalkWayPoint* b) {
    a->next.push_back(b);
    b->prev.push_back(a);
  }
};
}  // namespace

TEST_F(Walkers, FindNearestComparesLocalPositions) {
  root->transform().SetLocalPosition({100, 100});  // world offsets do not matter
  WalkWayPoint* a = Point("A", {0, 0});
  WalkWayPoint* b = Point("B", {2, 0});
  WalkWayPoint* c = Point("C", {0, 2});
  WalkablePathes* pathes = Collect();
  EXPECT_EQ(WalkablePathes::Instance, pathes);
  ASSERT_EQ(pathes->wps.size(), 3u);
  struct Case { tk::Vec2 pos; WalkWayPoint* expected; };
  // A later waypoint has to be strictly nearer to replace an earlier one, so ties go to the one
  // created first. The second case also tells local from world positions: with the root's offset A
  // would stand at (100, 100), nearer to (1.9, -5) than B at (102, 100). In the last case B is
  // nearest, but 199998 away.
  const Case cases[] = {
      {{0.1f, 0.1f}, a}, {{1.9f, -5}, b}, {{-1, 3}, c},
      {{1.5f, 1.5f}, b},  // as near B as C: B comes first
      {{1, 0}, a},        // A and B at 1: the first wins
      {{200000, 0}, nullptr},  // none nearer than 99999
  };
  for (const Case& k : cases) EXPECT_EQ(pathes->FindNearest(k.pos), k.expected) << k.pos.x << ", " << k.pos.y;
  // A stood exactly on the queried point. With it gone, B and C are both 2 away, and B wins as the
  // earlier one.
  tk::Component::Destroy(a->gameObject());
  scene.ProcessDestroys();
  EXPECT_EQ(pathes->FindNearest({0, 0}), b) << "a removed waypoint is passed over";
  tk::Component::Destroy(root);
  scene.ProcessDestroys();
  EXPECT_EQ(WalkablePathes::Instance, nullptr);
}

TEST_F(Walkers, GetNextDrawsFromTheListOfItsDirection) {
  WalkWayPoint* a = Point("A", {0, 0});
  WalkWayPoint* b = Point("B", {1, 0});
  WalkWayPoint* c = Point("C", {2, 0});
  WalkWayPoint* d = Point("D", {3, 0});
  Link(a, b);
  Link(a, c);
  Link(d, a);
  bool sawB = false, sawC = false;
  // The draw is random, so one call proves little. If both successors are equally likely, fifty
  // draws miss one of them with a chance of 2 in 2 to the 50th.
  for (int i = 0; i < 50; ++i) {
    WalkWayPoint* w = a->GetNext(1);
    ASSERT_TRUE(w == b || w == c);
    sawB |= w == b;
    sawC |= w == c;
  }
  EXPECT_TRUE(sawB && sawC);
  // A direction of 1 reads the next list, while 0 and -1 both read prev. D is the only entry
  // there, so the result is fixed; an empty list gives null.
  EXPECT_EQ(a->GetNext(0), d);
  EXPECT_EQ(a->GetNext(-1), d);
  EXPECT_EQ(b->GetNext(1), nullptr);
  EXPECT_EQ(b->GetNext(0), a);
  EXPECT_EQ(b->GetPos(), tk::Vec2(1, 0));
}

TEST_F(Walkers, SuffixesByLevel) {
  struct Case { int level; bool archer; const char* suffix; };
  // Level 0 has no suffix for either kind. Above that, the kind chooses the word and the level is
  // appended as a number.
  const Case cases[] = {{0, false, ""}, {0, true, ""}, {1, false, "_shield1"}, {3, false, "_shield3"},
                        {2, true, "_archery2"}};
  for (const Case& c : cases) EXPECT_EQ(Soldier::Suffix(c.level, c.archer), c.suffix);
}

TEST_F(Walkers, GuardsStandAndLoopTheirAnimation) {
  Point("A", {3, 0});
  Collect();
  auto* g1 = scene.CreateObject("Guard1")->AddComponent<Soldier>();
  g1->isGuard = true;
  auto* g2 = scene.CreateObject("Guard2")->AddComponent<Soldier>();
  g2->isGuard = true;
  g2->overwriteAnim = "salute";
  for (int i = 0; i < 120; ++i) scene.Tick(1 / 60.f);
  EXPECT_EQ(g1->transform().localPosition(), tk::Vec2(0, 0));
  EXPECT_EQ(g1->currentAnimation, "idle" + g1->n);
  // After 120 frames the count is still 1: the looping idle is requested once, not again on each
  // frame.
  EXPECT_EQ(g1->animationRequests, 1);
  EXPECT_EQ(g2->currentAnimation, "salute");
  // The test never sets a level, so only its range can be checked.
  EXPECT_GE(g1->level, 0);
  EXPECT_LE(g1->level, 3);
}

TEST_F(Walkers, WalkersStepTowardTheirWaypointAndPauseNowAndThen) {
  // A line A - B - C, walkable both ways.
  WalkWayPoint* a = Point("A", {0, 0});
  WalkWayPoint* b = Point("B", {1, 0});
  WalkWayPoint* c = Point("C", {2, 0});
  Link(a, b);
  Link(b, a);
  Link(b, c);
  Link(c, b);
  Collect();
  auto* walker = scene.CreateObject("Walker")->AddComponent<Soldier>();
  walker->isArcher = true;
  // From here A is 0.58 away and B 0.86, so A is the first target.
  walker->transform().SetLocalPosition({0.3f, 0.5f});
  scene.Tick(1 / 60.f);
  EXPECT_EQ(walker->current.get(), a) << "the nearest waypoint first";
  EXPECT_EQ(walker->transform().localScale().x, -1) << "A lies to the left";

  const std::regex moving("walk|run[12]");
  int reached = 0, pauses = 0, idleFrames = 0, longestIdle = 0;
  std::string suffix = walker->n;
  for (int frame = 0; frame < 3000; ++frame) {
    tk::Vec2 before = walker->transform().localPosition();
    // Target and pause state are read before the tick, because the tick may change both. A frame
    // is judged by the state it began in: the one that starts a pause may still contain a step.
    WalkWayPoint* target = walker->current.get();
    bool wasIdle = walker->isIdle;
    scene.Tick(1 / 60.f);
    tk::Vec2 after = walker->transform().localPosition();
    float step = tk::Vec2::Distance(before, after);
    if (wasIdle) {
      EXPECT_EQ(step, 0) << "no steps while pausing";
      ++idleFrames;
    } else {
      EXPECT_LE(step, 0.025f + 1e-6f);
      // The first frame that begins without a pause closes the count of idle frames. A pause still
      // running when the loop ends is not measured.
      if (idleFrames) longestIdle = std::max(longestIdle, idleFrames), idleFrames = 0;
    }
    if (walker->current.get() != target) {
      ++reached;
      EXPECT_EQ(walker->lastWP.get(), target);
      // A waypoint counts as reached within 0.04; the walker need not land on it exactly.
      EXPECT_LE(tk::Vec2::Distance(after, target->GetPos()), 0.04f);
      // The walker has to face its new target in the same frame. With equal x there is no left or
      // right to check.
      if (WalkWayPoint* next = walker->current.get(); next && next->GetPos().x != after.x) {
        EXPECT_EQ(walker->transform().localScale().x, next->GetPos().x > after.x ? 1 : -1);
      }
    }
    if (!wasIdle && walker->isIdle) {
      ++pauses;
      EXPECT_EQ(walker->currentAnimation, "idle" + suffix);
      EXPECT_GE(walker->idleTimer, 1);
      EXPECT_LE(walker->idleTimer, 2);
    }
    if (!walker->isIdle) {
      const std::string& anim = walker->currentAnimation;
      // The sizes are unsigned, so a name shorter than the suffix would make the subtraction below
      // wrap round to a huge length.
      ASSERT_GE(anim.size(), suffix.size());
      EXPECT_TRUE(std::regex_match(anim.substr(0, anim.size() - suffix.size()), moving)) << anim;
      // Checked both ways: a walk animation goes with the speed 0.01, and any other speed with a
      // run animation.
      EXPECT_EQ(anim.substr(0, 4) == "walk", walker->runSpeed == 0.01f) << anim;
    }
  }
  // Loose lower bounds for a random walk; they also prove that the checks inside the loop were
  // reached.
  EXPECT_GT(reached, 4);
  EXPECT_GT(pauses, 0);
  // Two seconds are 120 frames at 60 a second; one more is allowed for rounding.
  EXPECT_LE(longestIdle, 121) << "a pause lasts at most two seconds";
}

// The hero walker of the figure prefabs: the skin the player chose, plain walking animations.
TEST_F(Walkers, HeroWalkerWearsThePlayersSkinAndWalksPlainly) {
  auto store = tk::PreferenceStore::OpenInMemory();
  tk::PreferenceStore::SetCurrent(store.get());
  // The skin is chosen before the prefab is loaded, so the figure finds it in the store when it
  // dresses.
  PrefInfo::SetCurrentSkin(3, 0);
  WalkWayPoint* a = Point("A", {0, 0});
  WalkWayPoint* b = Point("B", {1, 0});
  Link(a, b);
  Link(b, a);
  Collect();
  auto tree = tk::SceneLoader::Load("prefabs/figures/HeroSoldier");
  ASSERT_TRUE(tree) << tree.error().ToString();
  (*tree)->transform().SetLocalPosition({0.9f, 0});
  auto* hero = scene.Adopt(std::move(*tree))->GetComponent<Soldier>();
  ASSERT_NE(hero, nullptr);
  scene.Tick(1 / 60.f);
  auto* anim = hero->gameObject()->GetComponentInChildren<tk::SkeletonAnimation>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->ActiveSkin(), nullptr);
  EXPECT_EQ(anim->ActiveSkin()->name, "3");
  // Starting at 0.9, the hero is 0.1 from B and 0.9 from A.
  EXPECT_EQ(hero->current.get(), b);
  EXPECT_TRUE(std::regex_match(anim->CurrentAnimationName(0), std::regex("walk|run[1-4]"))) << anim->CurrentAnimationName(0);
  // lastWP becomes B only once B has been reached and left as target. The limit of 600 frames, ten
  // seconds, lets a hero that is stuck fail the test and not hang it.
  for (int frame = 0; frame < 600 && hero->lastWP.get() != b; ++frame) scene.Tick(1 / 60.f);
  EXPECT_EQ(hero->lastWP.get(), b) << "walks the graph";
  // The store is a local, so the global pointer to it is cleared before it is destroyed.
  tk::PreferenceStore::SetCurrent(nullptr);
}
