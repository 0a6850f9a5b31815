// The platform registry: nearest platform, the road pool, and the ground theme index.
#include "RouteScene.h"
#include "mechanics/platforms/GroundManager.h"
#include "platform/physics/CircleCollider2D.h"

using PlatformManagerTest = RouteScene;

TEST_F(PlatformManagerTest, FindNearestSkipsPlatformsUnderALine) {
  Route("Crossroads");
  PlatformManager* pm = Platforms();
  Platform* start = At("/Crossroads/Platforms/Start");
  Platform* empty = At("/Crossroads/Platforms/Empty");
  Platform* held = At("/Crossroads/Platforms/Held");
  Platform* water = At("/Crossroads/Platforms/Water");
  const struct {
    tk::Vec2 pos;
    Platform* want;
  } cases[] = {
      {{0, -2.1f}, start}, {{-1.4f, 0.2f}, empty}, {{3, 0}, held}, {{0, 40}, water},
      {{0, 0}, empty},  // Empty, Held and Water are equally near: the first in order wins
  };
  for (auto& c : cases) EXPECT_EQ(pm->FindNearest(c.pos), c.want) << c.pos.x << "," << c.pos.y;
  EXPECT_EQ(pm->FindNearest({0, 20000}), nullptr);  // farther than any platform counts

  // A drawn connect line over Empty hides it from the search.
  tk::GameObject* line = scene.CreateObject("Line");
  line->tag = "Liner";
  line->transform().SetPosition(empty->GetPos());
  line->AddComponent<tk::CircleCollider2D>()->radius = 0.2f;
  Frames(2);
  EXPECT_EQ(pm->FindNearest({-1.4f, 0.2f}), water);
  // Crowds walking back use the same answer through their level context.
  auto pos = testLevel.context->NearestPlatform({1.4f, 0.1f});
  ASSERT_TRUE(pos);
  EXPECT_EQ(*pos, held->GetPos());
}

TEST_F(PlatformManagerTest, DrawsOneRoadPerLinkedPairWithTheFirstLinksLook) {
  Route("Crossroads");
  PlatformManager* pm = Platforms();
  Platform* start = At("/Crossroads/Platforms/Start");
  Platform* held = At("/Crossroads/Platforms/Held");
  Platform* water = At("/Crossroads/Platforms/Water");
  // Start-Empty, Start-Held (Held-Start is the same pair), Start-Water: the one pooled road grew.
  ASSERT_EQ(pm->liners.size(), 3u);
  auto roadOf = [&](Platform* a, Platform* b) -> RoadLiner* {
    for (auto& r : pm->liners)
      if (r && r->Joins(a, b)) return r.get();
    return nullptr;
  };
  RoadLiner* toHeld = roadOf(held, start);
  RoadLiner* toWater = roadOf(start, water);
  ASSERT_TRUE(toHeld && toWater);
  EXPECT_EQ(toHeld->from.get(), start);  // met first from Start, open although Held's way back is blocked
  EXPECT_TRUE(toHeld->canTravel);
  EXPECT_EQ(toHeld->lrs[0]->sortingOrder, 0);
  EXPECT_EQ(toHeld->lrs[0]->startColor, toHeld->normalMat);
  EXPECT_FALSE(toWater->canTravel);
  EXPECT_EQ(toWater->lrs[0]->sortingOrder, 1);
  EXPECT_EQ(toWater->lrs[0]->startColor, toWater->waterMat);
  EXPECT_EQ(toWater->lrs[2]->startColor, toWater->groundMats[0]);
  for (auto& lr : toWater->lrs) {
    ASSERT_EQ(lr->points.size(), 2u);
    EXPECT_EQ(lr->points[0], start->GetPos());
    EXPECT_EQ(lr->points[1], water->GetPos());
  }
  EXPECT_EQ(toWater->ec->points.size(), 2u);
  EXPECT_TRUE(toWater->gameObject()->activeSelf());

  // Setting up again reuses the pool: no new roads, nothing drawn twice.
  pm->SetUpLiner();
  EXPECT_EQ(pm->liners.size(), 3u);
  // Opening a link later keeps the road's look.
  start->SetUnBlock(2);
  EXPECT_FALSE(start->isBlocked[2]);
  EXPECT_FALSE(toWater->canTravel);
}

TEST(GroundManagerTest, ThemeIndexRunsOverBlocksOfFiveLevels) {
  const std::pair<int, int> cases[] = {{1, 0},  {5, 0},  {6, 1},  {10, 1}, {11, 0}, {15, 0}, {16, 3},
                                       {20, 3}, {21, 4}, {25, 4}, {26, 0}, {31, 1}, {0, 0}};
  for (auto [level, index] : cases) EXPECT_EQ(GroundManager::IndexOf(level), index) << "level " << level;
}
