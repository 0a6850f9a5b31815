// Bodies: gravity, moves, mass, angles, stale ids, polygon and edge shapes.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

using namespace tk;

namespace {

TEST(PhysicsBodies, ZeroGravityByDefaultAndSettable) {
  PhysicsWorld world;
  BodyId ball = world.CreateBody({.kind = BodyKind::Dynamic});
  world.AddCircle(ball, {});
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  EXPECT_EQ(world.GetPosition(ball), (Vec2{0, 0}));
  world.SetGravity({0, -10});
  // 0.2 s of falling at 10 gives about 0.5 * 10 * 0.04 = 0.2 units, twice the bound.
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  EXPECT_LT(world.GetPosition(ball).y, -0.1f);
  world.SetGravityScale(ball, 0);
  Vec2 v = world.GetLinearVelocity(ball);
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(world.GetLinearVelocity(ball).y, v.y);
}

TEST(PhysicsBodies, MovePositionReachesTheTargetInOneStep) {
  PhysicsWorld world;
  BodyId walker = world.CreateBody({.kind = BodyKind::Kinematic, .position = {1, 1}});
  world.AddCircle(walker, {.radius = 0.3f});
  // The hop to -20, 7 is about 22 units in 0.02 s, over 1000 units a second. The repeated target
  // checks that a move of no length also leaves the body at rest.
  const Vec2 targets[] = {{1.5f, 1.25f}, {-20, 7}, {-20, 7}};  // a long hop exceeds Box2D's per-step limit
  for (Vec2 target : targets) {
    world.MovePosition(walker, target);
    world.Step(0.02f);
    EXPECT_NEAR(world.GetPosition(walker).x, target.x, 1e-5f);
    EXPECT_NEAR(world.GetPosition(walker).y, target.y, 1e-5f);
    EXPECT_EQ(world.GetLinearVelocity(walker), (Vec2{0, 0})) << "the move lasts one step";
  }
  world.Step(0.02f);
  EXPECT_EQ(world.GetPosition(walker), (Vec2{-20, 7}));

  // A kinematic move sweeps: a dynamic body in the way is pushed and told so.
  BodyId crate = world.CreateBody({.kind = BodyKind::Dynamic, .position = {-19, 7}});
  // The walker's edge is at -19.7 and the crate's at -19.25, so ten moves of 0.1 close the 0.45
  // gap about halfway and push for the rest.
  world.AddBox(crate, {.size = {0.5f, 0.5f}});
  for (int i = 0; i < 10; ++i) {
    world.MovePosition(walker, world.GetPosition(walker) + Vec2{0.1f, 0});
    world.Step(0.02f);
  }
  EXPECT_GT(world.GetPosition(crate).x, -19.0f);
  bool collided = false;
  for (const auto& e : world.TakeContactEvents()) collided |= e.kind == ContactKind::CollisionEnter;
  EXPECT_TRUE(collided);

  BodyId wall = world.CreateBody({.kind = BodyKind::Static});
  world.MovePosition(wall, {3, 4});  // static bodies teleport at once
  EXPECT_EQ(world.GetPosition(wall), (Vec2{3, 4}));
}

TEST(PhysicsBodies, SetMassKeepsTheCentreAndSurvivesShapeChanges) {
  PhysicsWorld world;
  BodyId body = world.CreateBody({.kind = BodyKind::Dynamic});
  // Area 1 gives mass 1, so the default density is 1. The offset puts the centre of mass away from
  // the body's origin.
  world.AddBox(body, {.size = {1, 1}, .offset = {1, 0}});
  float fromDensity = world.GetMass(body);
  EXPECT_NEAR(fromDensity, 1.0f, 1e-4f);
  world.SetMass(body, 5);
  EXPECT_FLOAT_EQ(world.GetMass(body), 5);
  world.AddCircle(body, {.radius = 0.5f, .offset = {-1, 0}});
  EXPECT_FLOAT_EQ(world.GetMass(body), 5) << "the override stays when shapes are added";
  // Equal pushes give one fifth of the velocity they would give a unit mass.
  world.AddImpulse(body, {5, 0});
  EXPECT_NEAR(world.GetLinearVelocity(body).x, 1.0f, 1e-4f);
  // Zero lifts the override. The box's 1 plus a circle of area about 0.79 gives some 1.8, between
  // the two bounds.
  world.SetMass(body, 0);  // back to the density's mass
  EXPECT_GT(world.GetMass(body), fromDensity);
  EXPECT_LT(world.GetMass(body), 5);
}

TEST(PhysicsBodies, AnglesAreDegrees) {
  PhysicsWorld world;
  BodyId body = world.CreateBody({.kind = BodyKind::Dynamic, .angle = 90, .angularDamping = 0});
  world.AddBox(body, {});
  EXPECT_NEAR(world.GetAngle(body), 90, 1e-4f);
  world.SetAngularVelocity(body, 180);
  EXPECT_NEAR(world.GetAngularVelocity(body), 180, 1e-3f);
  // 180 degrees a second for 0.5 s adds 90 to the starting 90. Damping is zero, so the speed does
  // not fade on the way.
  world.Step(0.5f);
  EXPECT_NEAR(world.GetAngle(body), 180, 0.5f);
  world.SetFixedRotation(body, true);
  EXPECT_TRUE(world.IsFixedRotation(body));
  world.SetTransform(body, {1, 2}, -30);
  EXPECT_NEAR(world.GetAngle(body), -30, 1e-4f);
}

TEST(PhysicsBodies, StaleIdsAreNoOps) {
  PhysicsWorld world;
  int user = 0;
  BodyId old = world.CreateBody({.kind = BodyKind::Dynamic, .user = &user});
  ShapeId oldShape = world.AddCircle(old, {});
  world.DestroyBody(old);
  EXPECT_FALSE(world.IsValid(old));
  EXPECT_FALSE(world.IsValid(oldShape));
  BodyId fresh = world.CreateBody({.kind = BodyKind::Dynamic, .position = {5, 5}});
  ShapeId freshShape = world.AddCircle(fresh, {});
  // With the same index, the generation is what tells the old id from the new one.
  EXPECT_EQ(fresh.index, old.index) << "the slot is reused";
  EXPECT_NE(fresh, old);

  // Every operation on the stale ids leaves the new body alone.
  world.DestroyBody(old);
  world.SetTransform(old, {0, 0}, 0);
  world.MovePosition(old, {0, 0});
  world.SetSimulated(old, false);
  world.SetLinearVelocity(old, {1, 1});
  world.RemoveShape(oldShape);
  world.SetShapeTrigger(oldShape, true);
  world.SetShapeLayer(oldShape, 3);
  EXPECT_FALSE(world.AddPolygon(old, {.points = {{0, 0}, {1, 0}, {0, 1}}}));
  EXPECT_TRUE(world.AddCircle(old, {}).IsNull());
  EXPECT_EQ(world.GetBodyUser(old), nullptr);
  EXPECT_EQ(world.GetPosition(fresh), (Vec2{5, 5}));
  EXPECT_TRUE(world.IsSimulated(fresh));
  EXPECT_TRUE(world.IsValid(freshShape));
  EXPECT_FALSE(world.IsShapeTrigger(freshShape));
  EXPECT_EQ(world.BodyCount(), 1u);
  EXPECT_EQ(world.ShapeCount(), 1u);
  // A velocity or move that had reached the new body would show after a step rather than at once.
  world.Step(0.02f);
  EXPECT_EQ(world.GetPosition(fresh), (Vec2{5, 5}));
}

TEST(PhysicsBodies, PolygonsAreSplitOrRefusedAsDocumented) {
  PhysicsWorld world;
  BodyId body = world.CreateBody({.position = {10, 0}});
  // Twelve points on a circle: more than Box2D takes in one polygon.
  std::vector<Vec2> round;
  for (int i = 0; i < 12; ++i) round.push_back({std::cos(i * kPi / 6), std::sin(i * kPi / 6)});
  auto disc = world.AddPolygon(body, {.points = round});
  ASSERT_TRUE(disc);
  // Each point must be found once, even though the disc is made of several pieces: a query answers
  // per added polygon, not per piece.
  for (Vec2 p : {Vec2{10, 0}, Vec2{10.9f, 0}, Vec2{10, -0.9f}, Vec2{9.35f, 0.6f}})
    EXPECT_EQ(world.OverlapPoint(p).size(), 1u) << p.x << "," << p.y;
  EXPECT_TRUE(world.OverlapPoint({10.75f, 0.75f}).empty());

  // Concave: an L; the notch is empty, both arms are solid, and a ray stops at the inner corner.
  BodyId lBody = world.CreateBody({.position = {0, 0}});
  auto l = world.AddPolygon(lBody, {.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}});
  ASSERT_TRUE(l);
  EXPECT_TRUE(world.OverlapPoint({1.5f, 1.5f}).empty());
  EXPECT_EQ(world.OverlapPoint({1.5f, 0.5f}).size(), 1u);
  EXPECT_EQ(world.OverlapPoint({0.5f, 1.5f}).size(), 1u);
  // Falls through the notch at x = 1.5 and stops on top of the lower arm, at y = 1.
  auto hit = world.Raycast({1.5f, 3}, {0, -1}, 5);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.0f, 0.02f);

  // The edges 0,0 to 2,2 and 2,0 to 0,1 cross near 0.67, 0.67, so the outline has no single
  // inside.
  auto bowTie = world.AddPolygon(body, {.points = {{0, 0}, {2, 2}, {2, 0}, {0, 1}}});
  ASSERT_FALSE(bowTie);
  EXPECT_EQ(bowTie.error().field, "points");
  EXPECT_FALSE(world.AddPolygon(body, {.points = {{0, 0}, {1, 1}}}));
  // The disc and the L count once each, and the refused polygons left nothing behind.
  EXPECT_EQ(world.ShapeCount(), 2u);
}

TEST(PhysicsBodies, EdgesBlockFromBothSides) {
  PhysicsWorld world;
  BodyId ground = world.CreateBody({});
  ASSERT_TRUE(world.AddEdge(ground, {.points = {{-5, 0}, {0, 0}, {5, 1}}}));
  EXPECT_FALSE(world.AddEdge(ground, {.points = {{1, 1}}}));
  for (float dir : {-1.0f, 1.0f}) {
    // dir is the way the ball flies: for 1 it starts at y = -2 moving up, for -1 at 2 moving down.
    // While y * dir is negative it is still on its own side.
    BodyId ball = world.CreateBody({.kind = BodyKind::Dynamic, .position = {-2, -2 * dir}});
    world.AddCircle(ball, {.radius = 0.25f});
    world.SetLinearVelocity(ball, {0, 5 * dir});
    // 1.2 s at speed 5 is 6 units, enough to pass the edge if it did not block.
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    EXPECT_LT(world.GetPosition(ball).y * dir, 0) << "ball from side " << dir << " went through";
  }
  // x = 2 lies on the sloping part, where the edge is at y = 0.4.
  EXPECT_TRUE(world.Raycast({2, 5}, {0, -1}, 10).has_value());
  EXPECT_TRUE(world.Raycast({2, -5}, {0, 1}, 10).has_value());
}

}  // namespace
