// Contact events: enter/exit pairing on both sides, removals, layers, kinematic triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/physics/PhysicsWorld.h"

using namespace tk;

namespace {

constexpr float kDt = 0.02f;

// A static trigger zone at the origin and a dynamic hero circle to the left of it.
struct Scene {
  Scene() {
    zoneBody = world.CreateBody({.kind = BodyKind::Static});
    zone = world.AddBox(zoneBody, {.size = {1, 1}, .isTrigger = true, .user = &zoneUser});
    heroBody = world.CreateBody({.kind = BodyKind::Dynamic, .position = {-3, 0}, .user = &heroUser});
    hero = world.AddCircle(heroBody, {.radius = 0.25f, .user = &heroUser});
  }
  // Steps until an event arrives (or the step budget runs out); returns all events seen.
  std::vector<ContactEvent> StepUntilEvent(int maxSteps = 200) {
    for (int i = 0; i < maxSteps; ++i) {
      world.Step(kDt);
      auto events = world.TakeContactEvents();
      if (!events.empty()) return events;
    }
    return {};
  }
  std::vector<ContactEvent> StepAndTake(int steps) {
    std::vector<ContactEvent> all;
    for (int i = 0; i < steps; ++i) {
      world.Step(kDt);
      for (auto& e : world.TakeContactEvents()) all.push_back(e);
    }
    return all;
  }
  static bool Involves(const ContactEvent& e, void* u1, void* u2) {
    return (e.userA == u1 && e.userB == u2) || (e.userA == u2 && e.userB == u1);
  }

  PhysicsWorld world;
  int zoneUser = 0, heroUser = 0;
  BodyId zoneBody, heroBody;
  ShapeId zone, hero;
};

class PhysicsContacts : public ::testing::Test, public Scene {};

TEST_F(PhysicsContacts, TriggerEnterAndExitNameBothSides) {
  world.SetLinearVelocity(heroBody, {5, 0});
  auto enter = StepUntilEvent();
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].kind, ContactKind::TriggerEnter);
  EXPECT_TRUE(Involves(enter[0], &zoneUser, &heroUser));
  EXPECT_TRUE((enter[0].a == zone && enter[0].b == hero) || (enter[0].a == hero && enter[0].b == zone));
  EXPECT_EQ(world.GetLinearVelocity(heroBody).x, 5.0f) << "a trigger does not block";

  auto exit = StepUntilEvent();
  ASSERT_EQ(exit.size(), 1u);
  EXPECT_EQ(exit[0].kind, ContactKind::TriggerExit);
  EXPECT_EQ(exit[0].a, enter[0].a) << "exit names the sides in the order of the enter";
  EXPECT_EQ(exit[0].b, enter[0].b);
  EXPECT_GT(world.GetPosition(heroBody).x, 0.75f);
  EXPECT_TRUE(StepAndTake(20).empty());
}

TEST(PhysicsContactEnds, EndingAContactOutsideTheStepReportsTheExitAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> end;
  };
  const Case cases[] = {
      {"remove the trigger shape", [](Scene& t) { t.world.RemoveShape(t.zone); }},
      {"remove the hero shape", [](Scene& t) { t.world.RemoveShape(t.hero); }},
      {"destroy the hero body", [](Scene& t) { t.world.DestroyBody(t.heroBody); }},
      {"destroy the zone body", [](Scene& t) { t.world.DestroyBody(t.zoneBody); }},
      {"switch the hero off", [](Scene& t) { t.world.SetSimulated(t.heroBody, false); }},
      {"switch the zone off", [](Scene& t) { t.world.SetSimulated(t.zoneBody, false); }},
      {"turn the zone solid", [](Scene& t) { t.world.SetShapeTrigger(t.zone, false); }},
  };
  for (const auto& c : cases) {
    Scene t;
    t.world.SetTransform(t.heroBody, {0, 0}, 0);
    auto enter = t.StepAndTake(1);
    ASSERT_EQ(enter.size(), 1u) << c.name;
    ASSERT_EQ(enter[0].kind, ContactKind::TriggerEnter) << c.name;

    c.end(t);
    auto exit = t.world.TakeContactEvents();
    ASSERT_EQ(exit.size(), 1u) << c.name;
    EXPECT_EQ(exit[0].kind, ContactKind::TriggerExit) << c.name;
    EXPECT_TRUE(Scene::Involves(exit[0], &t.zoneUser, &t.heroUser)) << c.name;
    // Box2D's own end callbacks for the destroyed contact must not add a second exit.
    auto later = t.StepAndTake(3);
    if (std::string(c.name) == "turn the zone solid") {
      ASSERT_EQ(later.size(), 1u) << c.name;
      EXPECT_EQ(later[0].kind, ContactKind::CollisionEnter) << "found again as the new kind";
    } else {
      EXPECT_TRUE(later.empty()) << c.name;
    }
  }
}

TEST_F(PhysicsContacts, SwitchingBackOnFindsTheContactAgain) {
  world.SetTransform(heroBody, {0, 0}, 0);
  ASSERT_EQ(StepAndTake(1).size(), 1u);
  world.SetSimulated(heroBody, false);
  ASSERT_EQ(world.TakeContactEvents().size(), 1u);
  EXPECT_TRUE(StepAndTake(2).empty());
  world.SetSimulated(heroBody, true);
  auto again = StepAndTake(1);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].kind, ContactKind::TriggerEnter);
}

TEST_F(PhysicsContacts, CollisionPushesADynamicBodyAndReportsPointAndNormal) {
  // A second dynamic circle at rest in the hero's way; the trigger zone is out of the way.
  world.SetTransform(zoneBody, {0, 10}, 0);
  int rockUser = 0;
  BodyId rockBody = world.CreateBody({.kind = BodyKind::Dynamic, .position = {0, 0}});
  ShapeId rock = world.AddCircle(rockBody, {.radius = 0.25f, .user = &rockUser});
  world.SetLinearVelocity(heroBody, {5, 0});
  auto events = StepUntilEvent();
  ASSERT_EQ(events.size(), 1u);
  const ContactEvent& e = events[0];
  EXPECT_EQ(e.kind, ContactKind::CollisionEnter);
  EXPECT_TRUE(Involves(e, &heroUser, &rockUser));
  EXPECT_GE(e.pointCount, 1);
  // The normal points from a toward b; the point lies between the two circles.
  Vec2 fromAToB = (e.a == rock ? Vec2{-1, 0} : Vec2{1, 0});
  EXPECT_NEAR(Vec2::Dot(e.normal, fromAToB), 1.0f, 1e-3f);
  EXPECT_GT(e.point.x, world.GetPosition(heroBody).x);
  EXPECT_LT(e.point.x, world.GetPosition(rockBody).x);
  StepAndTake(2);
  EXPECT_GT(world.GetLinearVelocity(rockBody).x, 1.0f) << "the rock was pushed";
}

TEST_F(PhysicsContacts, LayersThatDoNotCollideMakeNoContacts) {
  PhysicsLayers layers;
  ASSERT_TRUE(layers.SetName(8, "Hero"));
  ASSERT_TRUE(layers.SetName(9, "Pin"));
  layers.SetCollides(8, 9, false);
  world.SetLayers(layers);
  world.SetShapeLayer(hero, 8);
  world.SetShapeLayer(zone, 9);
  // A solid pin on the Pin layer too.
  BodyId pinBody = world.CreateBody({.kind = BodyKind::Static, .position = {2, 0}});
  world.AddBox(pinBody, {.size = {0.5f, 3}, .layer = 9});
  world.SetLinearVelocity(heroBody, {5, 0});
  EXPECT_TRUE(StepAndTake(100).empty());
  EXPECT_GT(world.GetPosition(heroBody).x, 3.0f) << "the hero passed through the pin";

  // Back on Default the hero meets the pin again (moving left into it).
  world.SetShapeLayer(hero, 0);
  world.SetLinearVelocity(heroBody, {-5, 0});
  auto events = StepUntilEvent();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ContactKind::CollisionEnter);

  // Changing the matrix on the world refilters the touching contact: it ends on the next step.
  layers.SetCollides(0, 9, false);
  world.SetLayers(layers);
  auto exit = StepAndTake(1);
  ASSERT_EQ(exit.size(), 1u);
  EXPECT_EQ(exit[0].kind, ContactKind::CollisionExit);
}

TEST_F(PhysicsContacts, KinematicBodiesMeetStaticTriggers) {
  // Box2D never pairs kinematic with static bodies; the world reports their triggers itself.
  int walkerUser = 0;
  BodyId walker = world.CreateBody({.kind = BodyKind::Kinematic, .position = {-3, 0}});
  world.AddCircle(walker, {.radius = 0.25f, .user = &walkerUser});
  world.DestroyBody(heroBody);
  world.MovePosition(walker, {0, 0});
  auto enter = StepAndTake(1);
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].kind, ContactKind::TriggerEnter);
  EXPECT_TRUE(Involves(enter[0], &zoneUser, &walkerUser));
  EXPECT_TRUE(StepAndTake(3).empty()) << "staying inside is no new enter";
  world.MovePosition(walker, {3, 0});
  auto exit = StepAndTake(1);
  ASSERT_EQ(exit.size(), 1u);
  EXPECT_EQ(exit[0].kind, ContactKind::TriggerExit);

  // Two kinematic bodies, one a trigger, overlap once (not once from each side).
  int otherUser = 0;
  BodyId other = world.CreateBody({.kind = BodyKind::Kinematic, .position = {3, 0}});
  world.AddCircle(other, {.radius = 0.25f, .isTrigger = true, .user = &otherUser});
  auto pair = StepAndTake(1);
  ASSERT_EQ(pair.size(), 1u);
  EXPECT_TRUE(Involves(pair[0], &walkerUser, &otherUser));
  world.DestroyBody(other);
  auto gone = world.TakeContactEvents();
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].kind, ContactKind::TriggerExit);
}

TEST_F(PhysicsContacts, AShapeMadeOfSeveralPartsIsOnePair) {
  // An L-shaped trigger (split into convex parts) under a circle overlapping both arms' joint.
  world.DestroyBody(zoneBody);
  BodyId lBody = world.CreateBody({.kind = BodyKind::Static});
  auto l = world.AddPolygon(lBody, {.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                                    .isTrigger = true, .user = &zoneUser});
  ASSERT_TRUE(l);
  world.SetTransform(heroBody, {0.5f, 0.5f}, 0);
  world.SetShapeTrigger(hero, false);
  auto enter = StepAndTake(2);
  ASSERT_EQ(enter.size(), 1u);
  world.RemoveShape(*l);
  EXPECT_EQ(world.TakeContactEvents().size(), 1u);
  EXPECT_TRUE(StepAndTake(2).empty());
}

}  // namespace

TEST_F(PhysicsContacts, DroppingOneShapeEndsOnlyItsOwnPairs) {
  // The hero stands in two zones; the first goes, then the hero walks out of the second.
  BodyId secondBody = world.CreateBody({.kind = BodyKind::Static, .position = {0.3f, 0}});
  int secondUser = 0;
  world.AddBox(secondBody, {.size = {1, 1}, .isTrigger = true, .user = &secondUser});
  world.SetTransform(heroBody, {0.1f, 0}, 0);
  ASSERT_EQ(StepAndTake(1).size(), 2u);
  world.DestroyBody(zoneBody);
  auto dropped = world.TakeContactEvents();
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_TRUE(Involves(dropped[0], &zoneUser, &heroUser));
  world.SetTransform(heroBody, {5, 0}, 0);
  auto left = StepAndTake(1);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].kind, ContactKind::TriggerExit);
  EXPECT_TRUE(Involves(left[0], &secondUser, &heroUser));
  // Back in: the pair is found again and dropped again with its body.
  world.SetTransform(heroBody, {0.3f, 0}, 0);
  ASSERT_EQ(StepAndTake(1).size(), 1u);
  world.DestroyBody(heroBody);
  EXPECT_EQ(world.TakeContactEvents().size(), 1u);
}

TEST(PhysicsBullets, OnlyABulletIsSolvedForTimeOfImpact) {
  // A thin wall and two fast bodies aimed at it, one a bullet: the world solves time of impact
  // for bullets only (the game's own bodies move a fraction of their size a step).
  for (bool bullet : {false, true}) {
    PhysicsWorld world;
    BodyId wall = world.CreateBody({.kind = BodyKind::Static});
    world.AddBox(wall, {.size = {0.05f, 4}});
    BodyId shot = world.CreateBody(
        {.kind = BodyKind::Dynamic, .position = {-1, 0}, .linearVelocity = {200, 0}, .bullet = bullet});
    world.AddCircle(shot, {.radius = 0.05f});
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    if (bullet) EXPECT_LT(world.GetPosition(shot).x, 0.0f) << "the bullet stops at the wall";
    else EXPECT_GT(world.GetPosition(shot).x, 0.0f) << "a plain body passes through";
  }
}

TEST(PhysicsGroups, BodiesOfTwoGroupsNeverTouchWhileWallsAndTriggersStillDo) {
  // Two crowds, as the game's figures: group 1 (a, b) overlaps itself and group 2 (c), all
  // standing in a static trigger (no group), b against a static wall (no group).
  PhysicsWorld world;
  int zoneUser = 0, wallUser = 0, aUser = 0, bUser = 0, cUser = 0;
  BodyId zone = world.CreateBody({.kind = BodyKind::Static});
  world.AddBox(zone, {.size = {4, 4}, .isTrigger = true, .user = &zoneUser});
  BodyId wall = world.CreateBody({.kind = BodyKind::Static, .position = {0.6f, 0}});
  world.AddBox(wall, {.size = {0.2f, 2}, .user = &wallUser});
  auto figure = [&](Vec2 at, int group, int* user) {
    BodyId body = world.CreateBody({.kind = BodyKind::Dynamic, .position = at, .group = group, .user = user});
    world.AddCircle(body, {.radius = 0.25f, .user = user});
    return body;
  };
  BodyId a = figure({0, 0}, 1, &aUser);
  figure({0.3f, 0}, 1, &bUser);
  BodyId c = figure({0, 0.3f}, 2, &cUser);
  EXPECT_EQ(world.GetBodyGroup(a), 1);
  EXPECT_EQ(world.GetBodyGroup(c), 2);

  auto met = [&](const std::vector<ContactEvent>& events, void* u1, void* u2) {
    return std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) {
      return e.IsEnter() && ((e.userA == u1 && e.userB == u2) || (e.userA == u2 && e.userB == u1));
    });
  };
  world.Step(kDt);
  auto events = world.TakeContactEvents();
  EXPECT_EQ(met(events, &aUser, &bUser), 1) << "one group touches itself";
  EXPECT_EQ(met(events, &aUser, &cUser), 0) << "two groups never touch";
  EXPECT_EQ(met(events, &bUser, &cUser), 0);
  EXPECT_EQ(met(events, &cUser, &zoneUser), 1) << "a trigger with no group meets every group";
  EXPECT_EQ(met(events, &bUser, &wallUser), 1) << "a wall with no group blocks every group";
  for (int i = 0; i < 20; ++i) world.Step(kDt);
  EXPECT_NEAR(world.GetPosition(c).x, 0.0f, 1e-4f) << "c is not pushed by the other group";
  EXPECT_NEAR(world.GetPosition(c).y, 0.3f, 1e-4f);
  EXPECT_LT(world.GetPosition(a).x, -0.05f) << "while a and b push each other apart";

  // Joining the other group: Box2D finds the new pair at the end of the next step and reports
  // the touch on the one after.
  world.SetBodyGroup(c, 1);
  world.TakeContactEvents();
  world.Step(kDt);
  world.Step(kDt);
  EXPECT_EQ(met(world.TakeContactEvents(), &aUser, &cUser), 1);
  world.SetBodyGroup(c, 40000);
  EXPECT_EQ(world.GetBodyGroup(c), 32767) << "groups are clamped to Box2D's range";
}

TEST(PhysicsGroups, KinematicTriggersRespectGroups) {
  // The world's own pass over kinematic triggers keeps to the same rule as Box2D's contacts.
  PhysicsWorld world;
  int trapUser = 0, ownUser = 0, otherUser = 0, looseUser = 0;
  BodyId trap = world.CreateBody({.kind = BodyKind::Kinematic, .group = 1});
  world.AddCircle(trap, {.radius = 1, .isTrigger = true, .user = &trapUser});
  for (auto [group, user] : {std::pair{1, &ownUser}, std::pair{2, &otherUser}, std::pair{0, &looseUser}}) {
    BodyId b = world.CreateBody({.kind = BodyKind::Kinematic, .group = group});
    world.AddCircle(b, {.radius = 0.25f, .user = user});
  }
  world.Step(kDt);
  std::vector<void*> met;
  for (const ContactEvent& e : world.TakeContactEvents())
    if (e.IsEnter()) met.push_back(e.userA == &trapUser ? e.userB : e.userA);
  std::sort(met.begin(), met.end());
  std::vector<void*> want{&ownUser, &looseUser};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(met, want);
}
