// Overlap and ray queries: masks, triggers, exact geometry, ordering.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

using namespace tk;

namespace {

// A row of shapes along the x axis: a solid box on Default at x=2, a trigger box on Default at
// x=4, a solid circle on "Pin" at x=6, and a diamond (a box turned 45 degrees) at the origin.
class PhysicsQueries : public ::testing::Test {
 protected:
  // Layer 9 is named in the fixture's own `layers` before that object goes to the world, so masks
  // the tests later build from `layers` by name fit the layer the pin is put on.
  void SetUp() override {
    ASSERT_TRUE(layers.SetName(9, "Pin"));
    world.SetLayers(layers);
    BodyId b = world.CreateBody({.position = {2, 0}});
    solid = world.AddBox(b, {.size = {1, 1}, .user = &solidUser});
    b = world.CreateBody({.position = {4, 0}});
    trigger = world.AddBox(b, {.size = {1, 1}, .isTrigger = true, .user = &triggerUser});
    b = world.CreateBody({.kind = BodyKind::Dynamic, .position = {6, 0}});
    pin = world.AddCircle(b, {.radius = 0.5f, .layer = 9, .user = &pinUser});
    // The diamond's top corner is at y = -5 + 1.41 = -3.59, so rays along y = 0 and the circles
    // laid over the row never reach it.
    b = world.CreateBody({.position = {0, -5}, .angle = 45});
    diamond = world.AddBox(b, {.size = {2, 2}, .user = &diamondUser});
  }
  // Keeps the order of the hits, so comparing against a plain list of ids also pins down the order
  // in which the world returns them.
  static std::vector<ShapeId> Ids(const std::vector<ShapeHit>& hits) {
    std::vector<ShapeId> out;
    for (const auto& h : hits) out.push_back(h.shape);
    return out;
  }

  PhysicsLayers layers;
  PhysicsWorld world;
  int solidUser = 0, triggerUser = 0, pinUser = 0, diamondUser = 0;
  ShapeId solid, trigger, pin, diamond;
};

TEST_F(PhysicsQueries, OverlapCircleHonoursMasksAndTriggers) {
  uint32_t pinMask = layers.Mask({"Pin"});
  uint32_t defaultMask = layers.Mask({"Default"});
  struct Case {
    const char* name;
    uint32_t mask;
    bool includeTriggers;
    std::vector<ShapeId> expected;
  };
  const Case cases[] = {
      {"everything", PhysicsLayers::kAll, true, {solid, trigger, pin}},
      {"no triggers", PhysicsLayers::kAll, false, {solid, pin}},
      {"pins only", pinMask, true, {pin}},
      {"default with triggers", defaultMask, true, {solid, trigger}},
      {"no layer", 0, true, {}},
  };
  for (const auto& c : cases) {
    // The circle spans x from 1.9 to 6.1: it reaches past the solid box's right face at 2.5 and
    // the pin's left edge at 5.5, and its centre lies in the trigger. All three shapes are
    // therefore in range in every case, and only the mask and the trigger flag decide the result.
    auto hits = world.OverlapCircle({4, 0}, 2.1f, c.mask, c.includeTriggers);
    EXPECT_EQ(Ids(hits), c.expected) << c.name;
  }
  // This circle lies wholly inside the pin without crossing its edge, and that must still count as
  // an overlap.
  auto hits = world.OverlapCircle({6, 0}, 0.1f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].user, &pinUser);
  EXPECT_EQ(world.GetShapeBody(pin), hits[0].body);
}

TEST_F(PhysicsQueries, OverlapIsExactNotBoundingBox) {
  // The diamond's bounding box reaches (1.41, 1.41) from its centre; its sides do not.
  EXPECT_TRUE(world.OverlapCircle({1.2f, -5 + 1.2f}, 0.2f).empty());
  EXPECT_EQ(Ids(world.OverlapCircle({0.5f, -5 + 0.5f}, 0.2f)), std::vector<ShapeId>{diamond});
  // The probe centre is 1.70 from the diamond's centre along the diagonal and the side is at 1,
  // which leaves a gap of 0.70: a radius of 0.2 misses and 0.8 touches.
  EXPECT_EQ(Ids(world.OverlapCircle({1.2f, -5 + 1.2f}, 0.8f)), std::vector<ShapeId>{diamond});
  // The point (1.3, 1.3) from the centre is inside the bounding box but beyond the slanted side;
  // (0, 1.3) is just under the top corner at 1.41.
  EXPECT_TRUE(world.OverlapPoint({1.3f, -5 + 1.3f}).empty());
  EXPECT_EQ(Ids(world.OverlapPoint({0, -5 + 1.3f})), std::vector<ShapeId>{diamond});
  EXPECT_TRUE(world.OverlapPoint({4, 0}).empty()) << "triggers are skipped unless asked for";
  EXPECT_EQ(Ids(world.OverlapPoint({4, 0}, PhysicsLayers::kAll, true)), std::vector<ShapeId>{trigger});
}

TEST_F(PhysicsQueries, RaycastFindsTheNearestAllowedShape) {
  auto hit = world.Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape, solid);
  EXPECT_EQ(hit->user, &solidUser);
  // The box centred on x = 2 has its near face at 1.5, and the normal points back toward the start
  // of the ray.
  EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 1.4f)) << "too short";
  EXPECT_FALSE(world.Raycast({0, 0}, {-1, 0}, 10)) << "wrong way";
  EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 10)) << "no direction";

  // Starting past the solid box: the trigger is skipped unless asked for.
  hit = world.Raycast({3, 0}, {2, 0}, 10);  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape, pin);
  // The pin's near edge is at 5.5, so the distance is 2.5 in world units; counted in lengths of
  // the direction (2, 0) it would be 1.25.
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
  hit = world.Raycast({3, 0}, {1, 0}, 10, PhysicsLayers::kAll, true);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape, trigger);
  // Shapes outside the mask do not stop the ray: it goes through the solid box to reach the pin.
  hit = world.Raycast({0, 0}, {1, 0}, 10, layers.Mask({"Pin"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape, pin);
}

TEST_F(PhysicsQueries, RaycastAllIsSortedAndFiltered) {
  // Cast from the right, the ray meets the shapes at distances 3.5, 5.5 and 7.5. That is the
  // reverse of the order in which SetUp makes them, so hits returned in creation order would fail.
  auto hits = world.RaycastAll({10, 0}, {-1, 0}, 20, PhysicsLayers::kAll, true);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].shape, pin);
  EXPECT_EQ(hits[1].shape, trigger);
  EXPECT_EQ(hits[2].shape, solid);
  EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                             [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; }));
  hits = world.RaycastAll({10, 0}, {-1, 0}, 20);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].shape, solid);
  // The Default mask admits the trigger's layer, but triggers are still skipped by default, which
  // leaves the solid box alone.
  EXPECT_EQ(world.RaycastAll({10, 0}, {-1, 0}, 20, layers.Mask({"Default"})).size(), 1u);
}

TEST_F(PhysicsQueries, ShapesSwitchedOffOrRemovedAreNotFound) {
  // With the solid box out of play the next allowed shape on the ray is the pin. Switching the
  // body back on must bring the shape back under its old id, while removal makes that id invalid
  // for good.
  world.SetSimulated(world.GetShapeBody(solid), false);
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 10)->shape, pin);
  EXPECT_TRUE(world.OverlapPoint({2, 0}).empty());
  world.SetSimulated(world.GetShapeBody(solid), true);
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 10)->shape, solid);
  world.RemoveShape(solid);
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 10)->shape, pin);
  EXPECT_FALSE(world.IsValid(solid));
}

}  // namespace
