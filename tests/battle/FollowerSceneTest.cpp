// Followers in the real main scene: on Block levels 9 and 10 the heroes' leader walks round
// walls into other rooms; after every move of the proof each living follower stands by its
// leader, not left behind a wall.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
constexpr float kBeside = 1.0f;  // a follower this near its leader walked with it

CharacterGroup* Heroes() {
  for (auto& g : tktest::PlayedGroups()->GetGroups())
    if (g && g->IsHeroGroup()) return g.get();
  return nullptr;
}
}  // namespace

TEST(FollowerScene, FollowersKeepUpWithTheirLeaderRoundWalls) {
  for (int level : {9, 10}) {
    SCOPED_TRACE(level);
    tktest::MainSceneGame game("followers");
    ASSERT_TRUE(game.error.empty()) << game.error;
    const std::string file = "proofs/Block/Level " + std::to_string(level) + ".txt";
    auto proof = tk::Assets::ReadText(file);
    ASSERT_TRUE(proof) << proof.error().ToString();
    // The proof in pieces, each ending when a move is over and the player may act again.
    std::istringstream lines(*proof);
    std::string line, piece;
    int moves = 0;
    while (std::getline(lines, line)) {
      piece += line + "\n";
      if (line.rfind("until get @GameController canDrawPin == true", 0) != 0) continue;
      ASSERT_EQ(game.Run(piece, file), 0) << game.Log();
      piece.clear();
      ++moves;
      CharacterGroup* heroes = Heroes();
      ASSERT_TRUE(heroes && heroes->GetLeader());
      const tk::Vec2 at = heroes->LeaderPosition();
      for (auto& c : heroes->characters) {
        if (!c || c->isDead || !c->gameObject()->activeInHierarchy() || c.get() == heroes->GetLeader()) continue;
        EXPECT_LT((c->transform().position() - at).Length(), kBeside)
            << "after move " << moves << ": " << c->gameObject()->name << " at (" << c->transform().position().x << ", "
            << c->transform().position().y << "), its leader at (" << at.x << ", " << at.y << ")";
      }
    }
    EXPECT_EQ(moves, 2);
    ASSERT_EQ(game.Run(piece, file), 0) << game.Log();
  }
}
