// The registry: ids and the hero group, the nearest group, power sums and draws, the win check
// by kind of level, the sound pools and the input gate after a move.
#include "mechanics/platforms/RouteLevelKind.h"
#include "CrowdScene.h"

namespace {
struct Registry : CrowdScene {
  // The base set-up must run first, because it makes the scene current and opens the level. The
  // call below it is qualified since a bare Registry here would name this fixture, not the
  // inherited method that fills gm.
  void SetUp() override {
    CrowdScene::SetUp();
    CrowdScene::Registry();
  }
  // Puts `groups` into one finished move and resolves it.
  void Resolve(std::vector<CharacterGroup*> groups) {
    // Every crowd joins the move and is marked as stopped before the single report below, so that
    // report finds nobody walking and settles the fight at once. The list must not be empty, as
    // its first crowd makes the report.
    for (auto* g : groups) gm->AddToMovingGroup(g), g->isMoving = false;
    gm->OnFinishMoving(groups[0]);
  }
};
}  // namespace

TEST_F(Registry, RegistersInStartOrderAndFindsTheNearestLeader) {
  CharacterGroup* heroes = Crowd("HeroGroup", {-1, 0});
  CharacterGroup* enemies = Crowd("EnemyGroup", {1, 0});
  CharacterGroup* captives = Crowd("CaptiveGroup", {0, 2});
  Settle();
  ASSERT_EQ(gm->groups.size(), 3u);
  EXPECT_EQ(heroes->id, 0);
  EXPECT_EQ(enemies->id, 1);
  EXPECT_EQ(captives->id, 2);
  EXPECT_EQ(gm->heroGroup.get(), heroes) << "captives are tied allies";
  // The point is about 0.22 from the enemies at (1, 0), within the 0.5 limit. The next query, (0,
  // 1), is 1 from the captives and about 1.41 from the other two, so nothing is found.
  EXPECT_EQ(gm->FindNearest({0.8f, 0.1f}), enemies);
  EXPECT_EQ(gm->FindNearest({0, 1}), nullptr) << "nothing closer than 0.5";
}

TEST_F(Registry, TheStrongerSideWinsByPowerAndADrawKillsBoth) {
  struct Case { int heroes, enemies, enemyAttack; bool heroesBeaten, enemiesBeaten; };
  const Case cases[] = {
      {12, 10, 1, false, true},
      {10, 4, 3, true, false},  // a castle group: 4 × 3 = 12
      {10, 10, 1, true, true},
      {10, 5, 2, true, true},   // 5 × 2 = 10: a draw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heroes << " against " << c.enemies << " x" << c.enemyAttack);
    CharacterGroup* heroes = Crowd("HeroGroup", {-1, 0}, c.heroes);
    CharacterGroup* enemies = Crowd("EnemyGroup", {1, 0}, c.enemies);
    Settle();
    // Power is amount times attackPower: 4 enemies at 3 make 12 and beat 10 heroes, though they
    // are fewer.
    enemies->attackPower = c.enemyAttack;
    Resolve({heroes, enemies});
    EXPECT_EQ(heroes->isDead2, c.heroesBeaten);
    EXPECT_EQ(enemies->isDead2, c.enemiesBeaten);
    bool enemiesListed = std::any_of(gm->groups.begin(), gm->groups.end(), [&](auto& g) { return g.get() == enemies; });
    // In a draw both flags are true, so the expected value is true and the beaten enemies stay
    // listed. Only the 12 against 10 row expects them gone.
    EXPECT_EQ(enemiesListed, !(c.enemiesBeaten && !c.heroesBeaten)) << "only enemies beaten by allies leave";
    Seconds(4);
    for (auto* g : {heroes, enemies}) tk::Component::Destroy(g->gameObject());
    // Some rows leave beaten crowds in the registry, so it is emptied by hand before the next row
    // adds its own.
    gm->groups.clear();
    Frames(1);
  }
}

// Neither enemy crowd could win alone, but 6 + 5 = 11 beats 10. The first one listed takes in the
// heroes' 10, giving 6 + 10 = 16, and the second keeps its 5.
TEST_F(Registry, TwoEnemiesTogetherBeatTheHeroesAndTheFirstAbsorbs) {
  CharacterGroup* heroes = Crowd("HeroGroup", {0, 0}, 10);
  CharacterGroup* six = Crowd("EnemyGroup", {-1, 0}, 6);
  CharacterGroup* five = Crowd("EnemyGroup", {1, 0}, 5);
  Settle();
  Resolve({heroes, six, five});
  Seconds(1.2f);
  EXPECT_EQ(six->amount, 16);
  EXPECT_EQ(five->amount, 5);
  EXPECT_TRUE(heroes->isDead);
  Seconds(3);
  EXPECT_EQ(outcomes, std::vector<std::string>{"lose"});
}

// Ten heroes beat five enemies in each row, so the outcome depends only on the kind of level and
// on what is left standing. An empty outcome means that neither a win nor a loss was reported
// within five seconds.
TEST_F(Registry, WinCheckByKindOfLevel) {
  struct Case {
    const char* name;
    const LevelKind* map;
    bool princessLevel, princessRescued, withChest;
    std::vector<std::string> outcome;
  };
  const Case cases[] = {
      {"grid, last enemy beaten", &PinLevelKind::Get(), false, false, false, {"win"}},
      {"grid, a chest still closed", &PinLevelKind::Get(), false, false, true, {}},
      {"route, a chest still closed", &RouteLevelKind::Get(), false, false, true, {"win"}},
      {"princess level, princess waits", &PinLevelKind::Get(), true, false, false, {}},
      {"princess rescued, enemies remain", &PinLevelKind::Get(), true, true, false, {"win"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    mapKind = c.map;
    // The flags belong to the fixture's level and outlast a row, so a princess level would
    // otherwise carry over to the next one.
    levelKind = {};
    levelKind.isPrincess = c.princessLevel;
    CharacterGroup* heroes = Crowd("HeroGroup", {-1, 0}, 10);
    CharacterGroup* enemies = Crowd("EnemyGroup", {1, 0}, 5);
    CharacterGroup* princess = c.princessLevel ? Crowd("PrincessGroup", {0, 2}, 1) : nullptr;
    // This crowd of 50 is still standing at the end, which shows that the rescue wins without all
    // enemies being beaten.
    CharacterGroup* other = c.princessRescued ? Crowd("EnemyGroup", {2, 2}, 50) : nullptr;
    CharacterGroup* chest = c.withChest ? Crowd("ChestGroup", {0, -2}, 0) : nullptr;
    Settle();
    // The heroes reach none of the chest, the princess and the remaining enemies.
    planner.blocked = {{{0, -2}, 0.6f}, {{0, 2}, 0.6f}, {{2, 2}, 0.6f}};
    // A row with princessRescued must also set princessLevel, or princess is null here.
    if (c.princessRescued) princess->isDead = true;
    Resolve({heroes, enemies});
    Seconds(5);
    EXPECT_EQ(outcomes, c.outcome);
    for (auto* g : {heroes, enemies, princess, other, chest})
      if (g) tk::Component::Destroy(g->gameObject());
    gm->groups.clear();
    Frames(1);
  }
}

// No enemies exist here, yet the result is a loss: dead heroes count before an empty field does.
// The report and the hidden badge both come from the call itself, with no frame run in between.
TEST_F(Registry, CheckWinLosesWhenTheHeroesAreDead) {
  CharacterGroup* heroes = Crowd("HeroGroup", {-1, 0});
  Settle();
  heroes->isDead = true;
  EXPECT_FALSE(gm->CheckWin(false));
  EXPECT_EQ(outcomes, std::vector<std::string>{"lose"});
  EXPECT_FALSE(heroes->numberInfo->gameObject()->activeSelf());
}

TEST_F(Registry, RandomSoundsComeFromTheirPool) {
  std::vector<std::string> clips;
  // The hook refers to a local list, which is sound because TearDown puts the saved hook back
  // before anything else can play a clip.
  BattleFx::playClip = [&](const std::string& c, float vol, float) {
    clips.push_back(c);
    EXPECT_EQ(vol, 1);
  };
  gm->hurtSFXs = {"hurt1", "hurt2"};
  for (int i = 0; i < 20; ++i) gm->PlayRandomSFX(GroupManager::SFXType::Hurt);
  gm->PlayRandomSFX(GroupManager::SFXType::Win);  // an empty pool plays nothing
  ASSERT_EQ(clips.size(), 20u);
  // SetUp seeds the generator, so the 20 picks are the same on each run.
  EXPECT_TRUE(std::count(clips.begin(), clips.end(), "hurt1") > 0 && std::count(clips.begin(), clips.end(), "hurt2") > 0);
}

TEST_F(Registry, InputReopensOnlyWhenNobodySetsOff) {
  gm->canDrag = false;
  // With no crowds registered nobody can set off, so input opens within this call.
  gm->DelayRefresh();
  EXPECT_TRUE(gm->canDrag);
  CharacterGroup* heroes = Crowd("HeroGroup", {-1, 0});
  Crowd("EnemyGroup", {1, 0});
  Settle();
  std::vector<std::string> clips;
  // Recording starts after Settle, so the list holds just what the refresh plays: one start sound
  // for the whole move.
  BattleFx::playClip = [&](const std::string& c, float, float) { clips.push_back(c); };
  gm->startSFXs = {"go"};
  gm->OnRefresh();
  EXPECT_FALSE(gm->canDrag);
  EXPECT_TRUE(heroes->isMoving);
  EXPECT_EQ(clips, std::vector<std::string>{"go"});
  Seconds(6);
  EXPECT_EQ(outcomes, std::vector<std::string>{"win"});
}
