// The rope levels of the Block mode (the first at 24) played headless with the real assets from the main
// scene: each proof wins its level, each losing drop loses it, no crowd reaches another before the
// first drop, and the hint points at the proof's first drop and moves on when it is made.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "mechanics/connect/ConnectNode.h"
#include "mechanics/connect/TopHook.h"
#include "mechanics/pathfinding/AINavMeshGenerator.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
struct RopeGame : tktest::MainSceneGame {
  RopeGame() : MainSceneGame("rope-level") {}
  template <class T>
  T* Find(const std::string& name) {
    for (auto& root : rt->scene().roots())
      for (T* c : root->GetComponentsInChildren<T>())
        if (c->gameObject()->name == name) return c;
    return nullptr;
  }
};

// The drops of the rope levels: the inner end of a door's rope down to its spare anchor, where
// the level file puts them (a hall's rooms stand at other places from level to level).
std::string Drop(int level, char door) {
  const char* names[] = {"AnchorLeftInner", "SpareLeft", "AnchorRightInner", "SpareRight", "AnchorUpInner", "SpareUp"};
  const int i = door == 'L' ? 0 : door == 'R' ? 2 : 4;
  auto text = tk::Assets::ReadText("levels/Block/Level " + std::to_string(level) + ".json");
  if (!text) return "no level file\n";
  const auto map = nlohmann::json::parse(*text)["root"]["children"][0]["children"];
  auto at = [&](const char* name) {
    for (const auto& c : map)
      if (c.value("name", "") == name) {
        std::ostringstream xy;
        xy << c["position"][0].get<double>() << " " << c["position"][1].get<double>();
        return xy.str();
      }
    return std::string("nowhere");
  };
  return "down " + at(names[i]) + "\nmove " + at(names[i + 1]) + "\nwait 0.4\nup " + at(names[i + 1]) + "\n";
}

std::vector<int> RopeLevels() { return tktest::LevelsOfKind("Block", "rope"); }

std::string Start(int level) {
  const std::string n = std::to_string(level);
  return "pref-set-int TotalUnlockedLevel_Block " + n + "\nwait 2\ncall @GameController SetUp " + n +
         " Block false false\nwait 1\n";
}
}  // namespace

TEST(RopeLevelProof, EachRopeProofWinsItsLevel) {
  EXPECT_GE(RopeLevels().size(), 10u);
  for (int level : RopeLevels()) {
    const std::string proof = "proofs/Block/Level " + std::to_string(level) + ".txt";
    SCOPED_TRACE(proof);
    RopeGame game;
    ASSERT_TRUE(game.error.empty()) << game.error;
    auto script = tk::Assets::ReadText(proof);
    ASSERT_TRUE(script) << script.error().ToString();
    EXPECT_EQ(game.Run(*script, proof), 0) << game.Log();
  }
}

TEST(RopeLevelProof, ALosingDropLoses) {
  struct Case {
    int level;
    std::string doors;  // the drops in a losing order
  };
  const std::vector<Case> cases = {
      {24, "R"},   // 5 heroes against 7
      {25, "L"},   // 6 against 8
      {29, "R"},   // the enemies (7) before the captives
      {30, "L"},   // the guards (9) instead of the chest
      {35, "R"},   // 4 against 8
      {35, "LR"},  // grown to 6, short of 8
      {36, "UL"},  // the upper enemies take the captives first
      {40, "UL"},  // both left rooms at once: 5 beat 3 but not then 9
      {41, "R"},   // 6 against 10
      {45, "U"},   // the guards take the chest
      {46, "U"},   // the guards reach the princess
      {46, "L"},   // 4 against the guards' 5
      {65, "L"},   // 6 against 13
      {84, "R"},   // 4 against 12
      {84, "LU"},  // straight up after the captives: 13 against 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", drops " << c.doors);
    RopeGame game;
    ASSERT_TRUE(game.error.empty()) << game.error;
    std::string script = Start(c.level);
    for (size_t i = 0; i < c.doors.size(); ++i) {
      if (i > 0) script += "wait 1\nuntil get @GameController canDrawPin == true 20\n";
      script += Drop(c.level, c.doors[i]);
    }
    script += "until get @GameController isLevelDone == true 25\nexpect pref-int TotalUnlockedLevel_Block == " +
              std::to_string(c.level) + "\n";
    EXPECT_EQ(game.Run(script, "lose"), 0) << game.Log();
  }
}

TEST(RopeLevelProof, BeforeAnyDropNoCrowdReachesTheOtherSide) {
  RopeGame game;  // one game plays each level in turn
  ASSERT_TRUE(game.error.empty()) << game.error;
  for (int level : RopeLevels()) {
    SCOPED_TRACE(level);
    ASSERT_EQ(game.Run(Start(level), "setup"), 0) << game.Log();
    ASSERT_NE(AINavMeshGenerator::instance, nullptr);
    GroupManager* groups = tktest::PlayedGroups();
    ASSERT_NE(groups, nullptr);
    AINavMeshGenerator::instance->Refresh();
    int pairs = 0;
    for (auto& a : groups->GetGroups())
      for (auto& b : groups->GetGroups()) {
        if (!a || !b || a->isAlly == b->isAlly) continue;
        bool found = true;
        AINavMeshGenerator::instance->FindPath(a->LeaderPosition(), b->LeaderPosition(), found);
        EXPECT_FALSE(found) << a->gameObject()->name << " reaches " << b->gameObject()->name;
        ++pairs;
      }
    EXPECT_GT(pairs, 0);
  }
}

TEST(RopeLevelProof, TheHintPointsAtTheNextDropAndMovesOnWhenItIsMade) {
  RopeGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  // Block level 35: the left rope to the spare by the left wall, then the upper rope.
  ASSERT_EQ(game.Run(Start(35) + "call @HintManager AddHint 1\ncall @HintManager ShowHint 35 Block\nwait 0.2\n", "hint"), 0)
      << game.Log();
  auto* spare = game.Find<ConnectNode>("SpareLeft");
  auto* upSpare = game.Find<ConnectNode>("SpareUp");
  ASSERT_TRUE(spare && upSpare);
  EXPECT_TRUE(spare->isHint);
  EXPECT_GT(spare->lightSR->color.a, 0.f);
  EXPECT_FALSE(upSpare->isHint);
  ASSERT_EQ(game.Run(Drop(35, 'L') + "wait 1\nuntil get @GameController canDrawPin == true 20\n", "first drop"), 0)
      << game.Log();
  EXPECT_FALSE(spare->isHint);
  EXPECT_TRUE(upSpare->isHint);
}
