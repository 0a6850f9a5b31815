// The merge records and the checker's merge rules: bad records are refused or played with the
// bad cells left empty, each error naming the file and the field; the chain rules the board and
// the checker share.
#include <gtest/gtest.h>

#include "mechanics/merge/LevelMergeScripableObject.h"
#include "tools/LevelChecks.h"

namespace {
constexpr const char* kFile = "data/MergeLevelData.json";

tk::Result<LevelMergeData> Record(const std::string& text, std::vector<tk::Error>* warnings = nullptr) {
  return LevelMergeData::FromJson(tk::Json::parse(text), kFile, "datas[0]", warnings);
}

// A 3 × 2 board: column 0 holds cells 0 (top) and 1, column 1 cells 2 and 3, column 2 cells 4, 5.
const char* kSmall = R"({"level": 51, "width": 3, "height": 2, "data": [1, 1, 1, 0, 1, 2], "firstCell": 1,
                          "bossHealth": 30, "heroHealth": 10})";
}  // namespace

TEST(LevelMergeData, RefusesRecordsTheBoardCannotPlay) {
  struct Case {
    const char* record;
    const char* field;
    const char* says;
  };
  const Case cases[] = {
      {R"({"level": 51, "width": 3, "height": 2, "data": [1, 1, 1, 0, 1, 2], "firstCell": 6, "heroHealth": 10})",
       "datas[0].firstCell", "outside"},
      {R"({"level": 51, "width": 3, "height": 2, "data": [1, 1, 1, 0, 1, 2], "firstCell": 3, "heroHealth": 10})",
       "datas[0].firstCell", "not a hero cell"},
      {R"({"level": 51, "width": 7, "height": 5, "data": [1], "firstCell": 0, "heroHealth": 10})", "datas[0].width",
       "larger than the board"},
      {R"({"level": 51, "width": 3, "data": [1], "firstCell": 0, "heroHealth": 10})", "datas[0].height", "missing"},
      {R"({"level": 51, "width": 1, "height": 1, "data": "1", "firstCell": 0, "heroHealth": 10})", "datas[0].data",
       "list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    auto r = Record(c.record);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().file, kFile);
    EXPECT_EQ(r.error().field, c.field);
    EXPECT_NE(r.error().message.find(c.says), std::string::npos) << r.error().message;
  }
}

TEST(LevelMergeData, ShortDataAndUnknownTypesLeaveEmptyCells) {
  std::vector<tk::Error> warnings;
  auto r = Record(R"({"level": 52, "width": 2, "height": 2, "data": [1, 9], "firstCell": 0, "heroHealth": 5})", &warnings);
  ASSERT_TRUE(r) << r.error().ToString();
  EXPECT_EQ(r->data, (std::vector<int>{1, 0, 0, 0}));
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].field, "datas[0].data");  // shorter than width × height
  EXPECT_EQ(warnings[1].field, "datas[0].data[1]");
  EXPECT_NE(warnings[1].message.find("unknown cell type 9"), std::string::npos);
}

TEST(LevelMergeData, ChainsFollowNeighbouringHeroCells) {
  auto d = Record(kSmall);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->HeroCells(), 4);
  EXPECT_EQ(d->LongestChain(), 4);  // 1 → 0 → 2 → 4
  EXPECT_EQ(d->ChainFault({1, 0, 2, 4}), "");
  EXPECT_NE(d->ChainFault({0, 2}).find("not the start cell"), std::string::npos);
  EXPECT_NE(d->ChainFault({1, 3}).find("not a hero cell"), std::string::npos);
  EXPECT_NE(d->ChainFault({1, 0, 1}).find("twice"), std::string::npos);
  EXPECT_NE(d->ChainFault({1, 2}).find("not next to"), std::string::npos);  // diagonal
  EXPECT_FALSE(d->Wins(3));  // 30 against 30 loses
  EXPECT_TRUE(d->Wins(4));
}

TEST(LevelMergeData, SetReplacesTheRecordOfItsLevelOrAppends) {
  LevelMergeScripableObject asset;
  auto errors = asset.Parse(std::string(R"({"datas": [)") + kSmall + "]}", kFile);
  ASSERT_TRUE(errors.empty());
  LevelMergeData other = asset.datas[0];
  other.bossHealth = 5;
  asset.Set(other);
  other.level = 60;
  asset.Set(other);
  ASSERT_EQ(asset.datas.size(), 2u);
  EXPECT_EQ(asset.GetData(51)->bossHealth, 5);
  EXPECT_EQ(asset.GetDataIndex(60), 1);
  EXPECT_EQ(asset.GetData(59), nullptr);
}

TEST(MergeChecks, NameTheRecordAndWhatItLacks) {
  // Level 51 ships a proof and a hint; the winnable board here is given no chance (boss 999) and
  // level 150 has neither proof nor hint; a bad record is reported but does not stop the others.
  const std::string text = R"({"datas": [
    {"level": 51, "width": 3, "height": 2, "data": [1, 1, 1, 0, 1, 2], "firstCell": 1, "bossHealth": 999, "heroHealth": 10},
    {"level": 150, "width": 3, "height": 2, "data": [1, 1, 1, 0, 1, 2], "firstCell": 1, "bossHealth": 5, "heroHealth": 10},
    {"level": 151, "width": 3, "height": 2, "data": [1, 1, 1, 0, 1, 2], "firstCell": 3, "heroHealth": 10}]})";
  tktools::AssetReport report;
  tktools::CheckMergeRecords(kFile, text, 4, report);
  std::string all;
  for (auto& e : report.errors) all += e.ToString() + "\n";
  for (const char* expected :
       {"datas[0] (level 51).width: 3 × 2 needs more cells than the board's 4",
        "datas[0] (level 51).bossHealth: the best chain (4 × 10 = 40) does not beat the boss's 999",
        "datas[1] (level 150): no proof proofs/Block/Level 150.txt", "datas[1] (level 150): no hint record",
        "datas[2].firstCell: cell 3 is not a hero cell"})
    EXPECT_NE(all.find(std::string(kFile) + ": " + expected), std::string::npos) << expected << "\nin:\n" << all;
}
