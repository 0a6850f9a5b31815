// Playing a level again and again, in the real main scene: each play's copy of the map goes with
// everything it put in the scene, so a player retrying for an hour keeps the same world (bodies
// and shapes in physics, the level's live components, sequences) as after the first retry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {

struct Census {
  size_t bodies = 0, shapes = 0, components = 0, sequences = 0;
  bool operator==(const Census&) const = default;
};

Census Take(tk::Scene& scene) {
  Census c;
  if (auto* physics = tk::PhysicsSystem::Of(&scene)) {
    c.bodies = physics->world().BodyCount();
    c.shapes = physics->world().ShapeCount();
  }
  // The level's own (the banner of the ads comes and goes with the play count).
  if (const tk::GameObject* levels = LevelManager::Instance ? LevelManager::Instance->gameObject() : nullptr)
    for (tk::Component* live : scene.liveComponents())
      for (const tk::GameObject* o = live ? live->gameObject() : nullptr; o; o = o->parent())
        if (o == levels) {
          ++c.components;
          break;
        }
  c.sequences = scene.sequences().Count();
  return c;
}

std::string Show(const Census& c) {
  return "bodies " + std::to_string(c.bodies) + ", shapes " + std::to_string(c.shapes) + ", components " +
         std::to_string(c.components) + ", sequences " + std::to_string(c.sequences);
}

// No interstitial shows between plays (every threshold out of reach): its screen would be counted.
const std::string kQuiet = "pref-set-str AdSetting_level 1000,1000,1000,1000\n";

// Block level 1's pin pulled and its fight played to the outcome, then the result screen let in.
const std::string kPlayOut =
    "tap 0 -0.9\nuntil call @GameController IsOutcomePending == true 20\n"
    "until call @GameController IsOutcomePending == false 10\nwait 0.5\n";

}  // namespace

TEST(LevelRestart, ReplayingALevelLeavesNothingBehind) {
  struct Case {
    const char* name;
    std::string again;  // one more play, from a started level (left where a census is fair)
  };
  const std::vector<Case> cases = {
      // The retry button of the heads-up panel or the result screens: the same map, a fresh copy.
      {"retry", "call @GameController Retry\nwait 2\n"},
      // Into another level and back: each level's map goes as a whole.
      {"another level and back",
       "call @Controller PlayChallenge 2 Block\nwait 0.5\ncall @Controller PlayChallenge 1 Block\nwait 2\n"},
  };
  constexpr int kPlays = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tktest::MainSceneGame game("level-restart");
    ASSERT_TRUE(game.error.empty()) << game.error;
    ASSERT_EQ(game.Run(kQuiet + "call @Controller PlayChallenge 1 Block\nwait 2\n" + c.again, "start"), 0) << game.Log();
    const Census first = Take(game.rt->scene());
    ASSERT_GT(first.bodies, 0u) << "the level holds no physics";
    for (int play = 1; play <= kPlays; ++play) {
      // Every fifth play is fought out first, its figures walking, fighting and falling.
      const std::string script = (play % 5 == 0 ? kPlayOut : std::string()) + c.again;
      ASSERT_EQ(game.Run(script, "play " + std::to_string(play)), 0) << game.Log();
      const Census now = Take(game.rt->scene());
      ASSERT_EQ(now, first) << "after " << play << " more plays: " << Show(now) << "; after the first: " << Show(first);
    }
  }
}
