// Number badges in the real main scene: from the first frame a level shows, every badge on screen
// reads its crowd's number (never the template's "0" while the crowd is still setting up).
#include <gtest/gtest.h>

#include <string>

#include "battle/CharacterGroup.h"
#include "battle/NumberInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextMesh.h"
#include "tests/flow/scenarios/MainSceneGame.h"

TEST(BadgeScene, EveryShownBadgeReadsItsCrowdsNumberFromTheFirstFrame) {
  // Heroes, enemies, captives ("+N") and a shield (no badge); a dragon ("-N").
  for (int level : {9, 11}) {
    SCOPED_TRACE(level);
    tktest::MainSceneGame game("badges");
    ASSERT_TRUE(game.error.empty()) << game.error;
    const std::string n = std::to_string(level);
    ASSERT_EQ(game.Run("pref-set-int TotalUnlockedLevel_Block " + n + "\ncall @Controller PlayChallenge " + n + " Block\n",
                       "start"),
              0)
        << game.Log();
    int seen = 0;
    for (int frame = 0; frame < 90; ++frame) {
      game.rt->AdvanceFrame();
      for (tk::Component* c : game.rt->scene().liveComponents()) {
        auto* badge = dynamic_cast<NumberInfo*>(c);
        if (!badge || !badge->gameObject()->activeInHierarchy() || !badge->numberText) continue;
        auto* group = badge->gameObject()->GetComponentInParent<CharacterGroup>();
        ASSERT_TRUE(group);
        const std::string& text = badge->numberText->text;
        const std::string number = std::to_string(group->amount);
        EXPECT_TRUE(text.size() >= number.size() && text.compare(text.size() - number.size(), number.size(), number) == 0)
            << "frame " << frame << ": " << group->gameObject()->name << " reads \"" << text << "\", not " << number;
        ++seen;
      }
    }
    EXPECT_GT(seen, 0);
  }
}
