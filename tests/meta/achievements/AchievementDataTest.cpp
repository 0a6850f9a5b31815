// The achievement table: counters to tiers, how rewards are paid, and the table file's rules.
#include <gtest/gtest.h>

#include "meta/achievements/AchievementData.h"
#include "meta/achievements/AchievementDataScripableObject.h"
#include "platform/core/Assets.h"

namespace {

// Checks how one achievement turns a counter into tiers and a reward into text, then how the whole
// table is loaded. The arithmetic tests use hand-made targets and no files. The table tests go
// through the loader instead, first over the shipped assets and then over JSON written inline,
// where a refusal must carry the file and field at fault.
AchievementData Sample() {
  AchievementData d;
  d.targets = {1, 3, 5, 10, 20, 35, 50, 75, 100, 150};
  return d;
}

TEST(AchievementData, CountersToTiers) {
  const AchievementData d = Sample();
  const struct {
    int progress, tiers;
  } cases[] = {
      {-5, 0}, {0, 0}, {1, 1},   // exactly at the first threshold
      {2, 1},  {3, 2}, {99, 8},  // one short of a target
      {100, 9}, {150, 10},       // exactly at the last threshold
      {1000000, 10},             // far beyond the last tier
  };
  // The result is the number of targets at or below the counter: 99 passes the eight targets from
  // 1 to 75, and 100 adds the ninth.
  for (const auto& c : cases) EXPECT_EQ(d.TiersReached(c.progress), c.tiers) << "progress " << c.progress;
}

TEST(AchievementData, RewardsAboveTenAreCoinsTheOthersGems) {
  EXPECT_EQ(AchievementData::RewardText(10), "10 <sprite=3>");
  EXPECT_EQ(AchievementData::RewardText(11), "11 <sprite=0>");
  EXPECT_FALSE(AchievementData::IsCoinReward(10));
  EXPECT_TRUE(AchievementData::IsCoinReward(11));
}

TEST(AchievementTable, TheShippedTableHasFiveAchievementsOfTenRisingTiers) {
  const auto root = tk::Assets::Root();
  tk::Assets::SetRoot(TK_SOURCE_ASSETS);
  auto table = AchievementDataScripableObject::Load();
  ASSERT_TRUE(table.ok()) << table.error().ToString();
  ASSERT_EQ(table.value().Count(), 5);
  for (int i = 0; i < 5; ++i) {
    const AchievementData* d = table.value().Get(i);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, i);
    EXPECT_TRUE(tk::Assets::Find(d->icon).ok()) << d->icon;
  }
  // The icon look-ups in the loop still need the shipped assets, so the previous root returns only
  // after them.
  tk::Assets::SetRoot(root);
  // With five entries, 5 is the first index past the end; it and a negative one give null.
  EXPECT_EQ(table.value().Get(5), nullptr);
  EXPECT_EQ(table.value().Get(-1), nullptr);
}

TEST(AchievementTable, BrokenTablesAreRefusedNamingTheField) {
  // Shared by the wrong-id case and the accepted table at the end, so those two differ in the id
  // alone: an entry's id must equal its position.
  const std::string tiers = R"("targets": [1,2,3,4,5,6,7,8,9,10], "rewards": [5,5,5,5,5,5,5,5,5,5])";
  const struct {
    std::string json, field;
  } cases[] = {
      {"{not json", ""},
      {R"({"achievements": []})", "achievements"},
      {R"({"achievements": [{"id": 1, )" + tiers + "}]}", "achievements[0].id"},
      {R"({"achievements": [{"id": 0, "targets": [1,2,3], "rewards": [5,5,5,5,5,5,5,5,5,5]}]})",
       "achievements[0].targets"},
      {R"({"achievements": [{"id": 0, "targets": [1,2,3,4,5,5,7,8,9,10], "rewards": [5,5,5,5,5,5,5,5,5,5]}]})",
       "achievements[0].targets"},
      {R"({"achievements": [{"id": 0, "targets": [1,2,3,4,5,6,7,8,9,10], "rewards": [5,5,0,5,5,5,5,5,5,5]}]})",
       "achievements[0].rewards"},
      {R"({"achievements": [{"id": 0, "targets": [1,2,3,4,5,6,7,8,9,"x"], "rewards": [5,5,5,5,5,5,5,5,5,5]}]})",
       "achievements[0].targets"},
  };
  // Text that is not JSON has no field to name, hence the empty one. The repeated 5 fails because
  // targets must rise strictly.
  for (const auto& c : cases) {
    auto table = AchievementDataScripableObject::Parse(c.json, "data/test.json");
    ASSERT_FALSE(table.ok()) << c.json;
    EXPECT_EQ(table.error().file, "data/test.json");
    EXPECT_EQ(table.error().field, c.field) << c.json;
  }
  EXPECT_TRUE(AchievementDataScripableObject::Parse(R"({"achievements": [{"id": 0, )" + tiers + "}]}", "t").ok());
}

}  // namespace
