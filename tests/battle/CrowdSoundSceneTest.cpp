// A fight in the real main scene is heard: the crowd registry's pools come from the sound table,
// and the heroes setting off, the fight and the beaten crowd's fall each reach the sound manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GroupManager.h"
#include "platform/core/Assets.h"
#include "presentation/sound/SoundManager.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
bool Heard(const std::vector<std::string>& played, const std::string& prefix) {
  for (const auto& clip : played)
    if (clip.rfind(prefix, 0) == 0) return true;
  return false;
}
}  // namespace

TEST(CrowdSounds, AFightInTheMainSceneIsHeard) {
  tktest::MainSceneGame game("crowd-sounds");
  ASSERT_TRUE(game.error.empty()) << game.error;
  auto proof = tk::Assets::ReadText("proofs/Block/Level 1.txt");
  ASSERT_TRUE(proof) << proof.error().ToString();
  ASSERT_EQ(game.Run(*proof, "proofs/Block/Level 1.txt"), 0) << game.Log();

  ASSERT_TRUE(tktest::PlayedGroups());
  const GroupManager& gm = *tktest::PlayedGroups();
  for (const auto* pool : {&gm.fightSFXs, &gm.startSFXs, &gm.hurtSFXs, &gm.winSFXs, &gm.fightWinSFXs})
    EXPECT_FALSE(pool->empty());

  ASSERT_TRUE(SoundManager::Instance);
  const auto& played = SoundManager::Instance->recentSFX;
  std::string all;
  for (const auto& clip : played) all += clip + " ";
  EXPECT_TRUE(Heard(played, "sounds/step")) << "the walk: " << all;
  EXPECT_TRUE(Heard(played, "sounds/fight")) << "the fight: " << all;
  EXPECT_TRUE(Heard(played, "sounds/hurt")) << "the fall: " << all;
}
