// The prize tables and the lands read a field of the wrong kind as a bad entry, never by throwing
// (found by fuzzing: a crate prize whose "type" was a number ended the game).
#include <gtest/gtest.h>

#include <string>

#include "meta/build/LandData.h"
#include "meta/gifts/PrizeInfo.h"
#include "meta/gifts/RewardTable.h"
#include "platform/core/Assets.h"

TEST(PrizeTables, FieldsOfTheWrongKindAreBadEntriesNotCrashes) {
  // A crate prize typed by a number: paid as the fallback coins, the other prizes kept.
  auto crates = PrizeInfo::Parse(R"({"prizes": [{"type": 250, "id": 1}, {"type": "Cash", "id": 20, "icon": 7}]})",
                                 "data/CratePrizes.json");
  ASSERT_TRUE(crates) << crates.error().ToString();
  ASSERT_EQ(crates->size(), 2u);
  EXPECT_EQ((*crates)[1].type, PrizeType(0));
  EXPECT_EQ((*crates)[1].id, 20);
  EXPECT_EQ((*crates)[1].icon, "");
  // The fuzzer's own input.
  auto found = tk::ReadFileText(std::string(TK_FIXTURES) + "/fuzz/crate-prizes-type-is-a-number.json");
  ASSERT_TRUE(found);
  (void)PrizeInfo::Parse(*found, "data/CratePrizes.json");

  auto gifts = RewardTable::Parse(R"({"rewards": [{"currency": 3, "amount": 5}, {"currency": "Gem", "amount": 2, "icon": []}]})",
                                  "data/DailyRewards.json");
  ASSERT_TRUE(gifts) << gifts.error().ToString();
  ASSERT_EQ(gifts->rewards.size(), 2u);
  EXPECT_EQ(gifts->rewards[1].amount, 2);

  (void)LandDataList::Parse(R"({"datas": [{"name": 12, "sprites": ["a", "b", "c", "d"], "prices": [1, 2, 3, 4]}]})",
                            "data/Lands.json");
}
