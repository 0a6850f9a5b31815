// The level group in the real main scene: with "LevelGroup" set, Block levels 6 and 7 load their
// group's files, each won by its proof and lost by the wrong pin, like the plain level.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Assets.h"
#include "tests/flow/scenarios/MainSceneGame.h"

TEST(LevelGroupScene, EachGroupsVariantLoadsAndIsWonByItsProofAndLostByTheWrongPin) {
  struct Case {
    int level, group;
    const char* wrongPin;
  };
  for (const Case& c : {Case{6, 1, "0 -1.356"}, Case{6, 2, "0 -1.356"}, Case{7, 1, "1.15 -1.092"},
                        Case{7, 2, "1.15 -1.092"}}) {
    const std::string name = "Block/Level " + std::to_string(c.level) + "-" + std::to_string(c.group);
    SCOPED_TRACE(name);
    auto proof = tk::Assets::ReadText("proofs/" + name + ".txt");
    ASSERT_TRUE(proof) << proof.error().ToString();
    const std::string n = std::to_string(c.level);
    {
      tktest::MainSceneGame game("level-group");
      ASSERT_TRUE(game.error.empty()) << game.error;
      EXPECT_EQ(game.Run(*proof + "\nexpect call @LevelManager GetLevelPath " + n + " Block == \"levels/" + name + "\"\n", name), 0)
          << game.Log();
    }
    tktest::MainSceneGame game("level-group-lost");
    ASSERT_TRUE(game.error.empty()) << game.error;
    const std::string lose = "pref-set-int LevelGroup " + std::to_string(c.group) + "\npref-set-int TotalUnlockedLevel_Block " +
                             n + "\ncall @Controller PlayChallenge " + n + " Block\nwait 2\ntap " + c.wrongPin +
                             "\nuntil get @GameController isLevelDone == true 25\nexpect pref-int TotalUnlockedLevel_Block == " +
                             n + "\n";
    EXPECT_EQ(game.Run(lose, name), 0) << game.Log();
  }
}
