// Boss levels of the Block mode played in the real main scene: the level's title names its kind,
// the duel's health bars replace both badges while it lasts and count down to the outcome, and a
// crowd that beats the boss with the level still going gets its badge (and no bars) back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/LevelContext.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/NumberInfo.h"
#include "meta/rewards/StatPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/TextMesh.h"
#include "tests/flow/scenarios/MainSceneGame.h"
#include "ui/GameUI.h"

namespace {
struct DuelGame : tktest::MainSceneGame {
  DuelGame() : MainSceneGame("boss-duel") {}

  CharacterGroup* Find(bool boss) {
    for (auto& g : tktest::PlayedGroups()->GetGroups())
      if (g && (boss ? g->LeaderIsBoss() : g->IsHeroGroup())) return g.get();
    return nullptr;
  }
  static bool BadgeShown(CharacterGroup* g) {
    return g->numberInfo && g->numberInfo->gameObject()->activeInHierarchy();
  }
};

std::string Start(int level) {
  const std::string n = std::to_string(level);
  return "pref-set-int TotalUnlockedLevel_Block " + n + "\ncall @Controller PlayChallenge " + n + " Block\nwait 2\n";
}
std::string Pull(const std::string& at) {
  return "tap " + at + "\nwait 1\nuntil get @GameController canDrawPin == true 25\n";
}
}  // namespace

TEST(BossDuel, TheTitleOfABossLevelNamesTheBoss) {
  DuelGame game;
  ASSERT_TRUE(game.error.empty()) << game.error;
  ASSERT_EQ(game.Run(Start(13) + "expect get /Main/UI/Panels/GameUI/Top/Normal/TitleCard/LevelText Text.text == "
                                 "\"Level 013 - <color=#FFE636>Boss</color>\"\n",
                     "title"),
            0)
      << game.Log();
}

TEST(BossDuel, HealthBarsReplaceTheBadgesForTheDuel) {
  struct Case {
    int level;
    std::vector<std::string> before;  // the pulls of the proof before the boss's
    std::string bossPin;
    int heroes, boss;  // the two sides' numbers as the duel starts
    bool levelGoesOn;  // a dragon is left after the boss
  };
  const std::vector<Case> cases = {
      {13, {"1.15 -1.356"}, "-1.15 -1.356", 11, 9, false},
      {14, {"-1.15 0.756"}, "1.15 0.756", 9, 8, true},
      {15, {"1.15 -1.356", "-1.15 0.756"}, "1.15 0.756", 9, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    DuelGame game;
    ASSERT_TRUE(game.error.empty()) << game.error;
    std::string script = Start(c.level);
    for (auto& at : c.before) script += Pull(at);
    ASSERT_EQ(game.Run(script + "tap " + c.bossPin + "\nwait 0.5\n", "to the duel"), 0) << game.Log();
    CharacterGroup* heroes = game.Find(false);
    CharacterGroup* boss = game.Find(true);
    ASSERT_TRUE(heroes && boss);
    ASSERT_TRUE(GameUI::Instance);
    GameUI& ui = *GameUI::Instance;
    ASSERT_EQ(ui.statPanels.size(), 4u);
    StatPanel& heroBar = *ui.statPanels[2];
    StatPanel& bossBar = *ui.statPanels[3];

    // 1. During the walk to the boss: both bars shown with each side's number, no badges.
    EXPECT_TRUE(ui.hpPanel2->activeInHierarchy());
    EXPECT_FALSE(DuelGame::BadgeShown(heroes));
    EXPECT_FALSE(DuelGame::BadgeShown(boss));
    EXPECT_FLOAT_EQ(heroBar.total, float(c.heroes));
    EXPECT_FLOAT_EQ(bossBar.total, float(c.boss));
    EXPECT_GT(heroBar.Shown(), 0);
    EXPECT_LE(heroBar.Shown(), float(c.heroes));

    // 2. The bars run down to the outcome: the heroes keep the difference, the boss falls to 0.
    for (int i = 0; i < 600 && !boss->isDead2; ++i) game.rt->AdvanceFrame();
    ASSERT_TRUE(boss->isDead2) << "the heroes never fought the boss";
    EXPECT_TRUE(ui.hpPanel2->activeInHierarchy());
    const float heroShown = heroBar.Shown();
    ASSERT_EQ(game.Run("wait 2.2\n", "duel"), 0) << game.Log();
    EXPECT_FLOAT_EQ(heroBar.toHp, float(c.heroes - c.boss));
    EXPECT_FLOAT_EQ(bossBar.toHp, 0);
    EXPECT_LT(heroBar.Shown(), heroShown);
    EXPECT_LT(bossBar.Shown(), float(c.boss) / 2);

    // 3. After the duel: a level that goes on hides the bars and shows the heroes' grown number.
    if (c.levelGoesOn) {
      ASSERT_EQ(game.Run("until get @GameController canDrawPin == true 10\nwait 0.5\n", "after"), 0) << game.Log();
      EXPECT_TRUE(boss->isDead);
      EXPECT_FALSE(ui.hpPanel2->activeInHierarchy());
      ASSERT_TRUE(DuelGame::BadgeShown(heroes));
      EXPECT_EQ(heroes->numberInfo->numberText->text, std::to_string(c.heroes + c.boss));
    } else {
      EXPECT_EQ(game.Run("until get @GameController isLevelDone == true 10\n", "won"), 0) << game.Log();
    }
  }
}

TEST(BossDuel, HealthBarsWithoutAHeadsUpPanelAreALoggedError) {
  LevelContext level;  // a level context given no heads-up panel
  std::vector<std::string> errors;
  auto sink = tk::Log::SetSink([&](tk::LogLevel level, std::string_view, std::string_view text) {
    if (level == tk::LogLevel::Error) errors.emplace_back(text);
  });
  level.SetHP(5, 5, 2, false, 0, 1);
  tk::Log::SetSink(sink);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("health bar 2"), std::string::npos);
}
