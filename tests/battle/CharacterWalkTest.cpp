// Walking on a manual clock: path walks along curve segments then easing, straight walks, and
// re-planning through the path planner.
#include <regex>

#include "FigureScene.h"
#include "battle/Belzier.h"
#include "battle/IPathPlanner.h"

namespace {
// Walks figures at a fixed 60 frames a second and compares their positions with values worked out
// by hand. Walker makes a crowd with one figure, hooks the crowd's arrival callback and finishes
// start-up; a test then starts a walk and steps frames. Path walks follow curves over three points
// at a time and ease to the last point, while straight walks move at constant speed. FixedPlanner
// supplies ready-made paths for the re-planning test.
constexpr float kDt = 1 / 60.f;

void ExpectNear(tk::Vec2 a, tk::Vec2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

struct Walk : FigureScene {
  CharacterGroup* group = nullptr;
  int groupReports = 0;
  Character* Walker(tk::Vec2 at) {
    group = Group("Enemies");
    CharacterGroup::onGroupFinishedMoving = [this](CharacterGroup*) { ++groupReports; };
    auto* f = Figure("Enemy", group, at);
    Started();
    return f;
  }
  // The callback is static and captures this fixture. It has to be cleared first, or a later
  // report would write into a destroyed object.
  void TearDown() override {
    CharacterGroup::onGroupFinishedMoving = nullptr;
    FigureScene::TearDown();
  }
};
}  // namespace

TEST_F(Walk, FivePointsAreTwoHalfSecondCurvesThenEasingToTheEnd) {
  auto* f = Walker({0, 0});
  // The path starts at (9, 9), far from the figure, so that the replacement of the first point is
  // visible.
  std::vector<tk::Vec2> p = {{9, 9}, {1, 1}, {2, 0}, {3, -1}, {4, 0}};
  f->FollowPoint(p, nullptr);
  p[0] = {0, 0};  // the first point becomes the figure's own position
  EXPECT_EQ(f->targetPoints[0], p[0]);
  EXPECT_TRUE(f->isFollowing);
  EXPECT_EQ(f->rb2d->bodyType, tk::RigidbodyType2D::Dynamic);

  // Frame k of the first segment shows the curve at t = (k − 1) / 30.
  for (int k = 1; k <= 15; ++k) Frames(1);
  ExpectNear(f->transform().position(), Belzier::CalculatePoint(14 * 2 * kDt, p[0], p[1], p[2]), 1e-3f);
  // 29 frames so far put the curve at t = 28/30. Two more reach t = 1 and move current on by two,
  // to the point that starts the next curve.
  Frames(14);
  EXPECT_EQ(f->current, 0) << "a segment takes half a second";
  Frames(2);
  EXPECT_EQ(f->current, 2);
  ExpectNear(f->transform().position(), p[2], 0.01f);

  // Point 4 is the last one, so no three points are left for another curve and easing takes over.
  Frames(30);
  EXPECT_EQ(f->current, 4) << "second segment 2-3-4";
  EXPECT_TRUE(f->isFollowing);
  // The last point is eased to: 5 % of the rest each frame until within 0.05.
  tk::Vec2 before = f->movePos;
  Frames(1);
  // Guarded because the walk may already have arrived, in which case current is 5 and there is no
  // easing step to compare.
  if (f->current == 4) ExpectNear(f->movePos, tk::Vec2::Lerp(before, p[4], 0.05f));
  Frames(120);
  EXPECT_FALSE(f->isFollowing);
  // One past the last index marks a finished path.
  EXPECT_EQ(f->current, 5);
  EXPECT_LT(tk::Vec2::Distance(f->transform().position(), p[4]), 0.05f);
  EXPECT_EQ(f->rb2d->bodyType, tk::RigidbodyType2D::Kinematic);
  // Its stop reported the arrival: the crowd, all stopped, plays its attack.
  EXPECT_TRUE(std::regex_match(f->GetAnim()->CurrentAnimationName(0), std::regex("attack[1-4]")));
  // The figure is alone in its crowd, so its own stop is also the crowd's arrival.
  EXPECT_EQ(groupReports, 1);
}

TEST_F(Walk, TwoPointsAreEasedOnly) {
  auto* f = Walker({0, 0});
  f->FollowPoint({{0, 0}, {1, 0}}, nullptr);
  Frames(1);  // already at point 0
  EXPECT_EQ(f->current, 1);
  ExpectNear(f->transform().position(), {0, 0});
  Frames(1);
  ExpectNear(f->transform().position(), {0.05f, 0});
  Frames(1);
  ExpectNear(f->transform().position(), {0.05f + 0.95f * 0.05f, 0});
  // 0.95^n < 0.05 after 59 eased frames.
  Frames(57);
  // 60 frames have run, the first without movement, so 59 were eased and the rest is 0.95^59,
  // about 0.0485. That is inside 0.05, but the stop comes only on a following frame.
  EXPECT_TRUE(f->isFollowing);
  Frames(2);
  EXPECT_FALSE(f->isFollowing);
  EXPECT_GT(f->transform().position().x, 0.95f);
  EXPECT_EQ(f->Facing(), 1);
}

TEST_F(Walk, StraightWalkFacesArrivesAndCallsBack) {
  auto* f = Walker({1, 0});
  // Faces away from the destination, so that the turn to -1 can be seen.
  f->SetFacing(1);
  std::vector<bool> calls;
  f->MoveToPosition({0, 0}, 2.5f, [&](bool arrived) { calls.push_back(arrived); }, 0.03f);
  EXPECT_EQ(f->Facing(), -1) << "turned to the destination at once";
  EXPECT_TRUE(f->isMoveToPos);
  Frames(10);
  EXPECT_NEAR(f->transform().position().x, 1 - 10 * 2.5f * kDt, 1e-4f);
  // Each frame covers 2.5 / 60, about 0.042, so the distance of 1 takes some 24 frames. 30 in all
  // leave room to show that the callback comes once.
  Frames(20);
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_FALSE(f->isMoveToPos);
  EXPECT_FALSE(f->isFollowing);
  EXPECT_LE(tk::Vec2::Distance(f->transform().position(), {0, 0}), 0.03f);
  EXPECT_EQ(groupReports, 0) << "a straight walk reports through its callback only";
}

namespace {
// Returns the same path at every search, with its first point moved to the walker's position, and
// counts the calls. The found flag is independent of the path, so a failed search can be played as
// well.
struct FixedPlanner : IPathPlanner {
  bool found = true;
  int refreshes = 0, searches = 0;
  std::vector<tk::Vec2> path;
  void Refresh() override { ++refreshes; }
  std::vector<tk::Vec2> FindPath(tk::Vec2 from, tk::Vec2, bool& ok) override {
    ++searches;
    ok = found;
    auto out = path;
    if (!out.empty()) out[0] = from;
    return out;
  }
};
}  // namespace

TEST_F(Walk, ReplansEveryHalfSecondAndKeepsThePathWhenNoneIsFound) {
  FixedPlanner planner;
  // The planner lives on this test's stack, so the context must let go of it at the end.
  testLevel.context->SetPlanner(&planner);
  auto* f = Walker({0, 0});
  auto* goal = scene.CreateObject("Goal");
  goal->transform().SetPosition({0, 5});
  planner.found = false;
  f->FollowPoint({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, goal);
  // 29 frames stay just below half a second and two more cross it, which brings one refresh and
  // one search.
  Frames(29);
  EXPECT_EQ(planner.searches, 0);
  Frames(2);
  EXPECT_EQ(planner.refreshes, 1);
  EXPECT_EQ(planner.searches, 1);
  EXPECT_EQ(f->length, 5) << "no path found: the walk goes on";

  planner.found = true;
  planner.path = {{0, 0}, {0, 1}, {0, 2}};
  Frames(30);
  EXPECT_EQ(planner.searches, 2);
  EXPECT_EQ(f->length, 3) << "restarted on the new path";
  // A new path is walked from its first point, whatever index the old one had reached.
  EXPECT_EQ(f->current, 0);
  testLevel.context->SetPlanner(nullptr);
}

TEST_F(Walk, FollowerTrailsItsLeaderUntilStopped) {
  auto* f = Walker({0, 0});
  auto* lead = Figure("Enemy", group, {2, 0});
  // Runs start-up again for the leader, which was added after Walker had finished it.
  Started();
  f->SetFacing(-1);
  f->FollowPoint(lead);
  EXPECT_EQ(f->Facing(), -1) << "faces at the next frame";
  Frames(60);
  EXPECT_EQ(f->Facing(), 1);
  EXPECT_GT(f->transform().position().x, 1.5f);
  EXPECT_TRUE(f->isFollowing) << "a follower never stops by itself";
  f->Stop2();
  EXPECT_FALSE(f->isFollowing);
}
