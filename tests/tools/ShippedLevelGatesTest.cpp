// The fairness gates over every shipped level of Block and Dungeon, merge boards included
// (whatever ships: a level added later is checked with the others), one test a level so that
// ctest spreads them over the cores: the level is solved through the main scene and must pass
// tools/LevelGates (its proof wins, no sequence ends stuck, a choice can lose, a player choosing
// at random wins at most half of the time).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "tests/platform/runtime/RunHelpers.h"
#include "tools/LevelGates.h"
#include "tools/LevelSolver.h"

namespace {

// The shipped levels as the catalogue counts them: from 1 up to the first number with neither a
// level file nor (Block) a merge record.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> out;
  const std::filesystem::path root = TK_SOURCE_ASSETS;
  std::set<int> merges;
  std::ifstream in(root / "data" / "MergeLevelData.json");
  const auto data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_object() && data.contains("datas"))
    for (const auto& record : data["datas"]) merges.insert(record.value("level", 0));
  for (const char* mode : {"Block", "Dungeon"})
    for (int n = 1;; ++n) {
      const bool file = std::filesystem::exists(root / "levels" / mode / ("Level " + std::to_string(n) + ".json"));
      if (!file && !(std::string(mode) == "Block" && merges.count(n))) break;
      out.push_back(std::string(mode) + "/Level " + std::to_string(n));
    }
  return out;
}

class ShippedLevelGates : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelGates, PassesEveryGate) {
  const std::string level = GetParam();
  const auto data = tktest::FreshFolder("gates");
  std::vector<std::string> problems;
  {
    tktools::LevelSolver solver("", data.string());
    ASSERT_TRUE(solver.error().empty()) << solver.error();
    // The longest search (Block level 35, three ropes: some 700 plays) takes about two minutes in
    // a Debug build: the time cap stays under ctest's timeout of 300 s.
    tktools::SolveLimits limits;
    limits.maxSeconds = 280;
    problems = tktools::CheckGates(solver.Solve(level, limits), tktools::ProofOf(level));
  }
  std::filesystem::remove_all(data);
  std::string all;
  for (const auto& p : problems) all += level + ": " + p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

std::string Name(const testing::TestParamInfo<std::string>& info) {
  std::string s = info.param;
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelGates, testing::ValuesIn(ShippedLevels()), Name);

}  // namespace
