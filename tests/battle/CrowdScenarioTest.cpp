// Small levels played frame by frame: the pin is pulled (the registry's refresh), the crowds
// plan, walk, meet, fight, and the registry reports the outcome.
#include "CrowdScene.h"

using CrowdScenario = CrowdScene;

namespace {
// Plays whole small levels from the pull of the pin to the reported outcome. A test loads a level,
// lets its crowds settle, calls the registry's OnRefresh and steps far enough for planning,
// walking and fighting to end. It then reads the outcomes and the crowds that remain. The table
// covers the typical endings; the other tests look at the registry, an even fight, the moment of a
// win, the shield and the reporting to a level map.
struct Scenario {
  const char* level;
  std::vector<const char*> outcomes;  // reports to the level map, in order
  const char* group;                  // the crowd checked afterwards
  int amount;                         // its number
  const char* badge;                  // its badge text ("" when not checked)
};
}  // namespace

TEST_F(CrowdScenario, PlaysSmallLevelsToTheirOutcome) {
  // The shield row shows the arithmetic: 12 heroes times a multiplier of 3 make 36.
  const Scenario cases[] = {
      {"HeroesBeatEnemy", {"win"}, "/HeroesBeatEnemy/Heroes", 22, "22"},
      {"EvenFight", {"lose"}, "/EvenFight/Heroes", 10, ""},
      {"TwoEnemies", {"lose"}, "/TwoEnemies/Enemies6", 16, "16"},
      {"ShieldPickup", {"win"}, "/ShieldPickup/Heroes", 36, "36"},
      {"ChestOpened", {"win"}, "/ChestOpened/Heroes", 10, ""},
  };
  for (const Scenario& c : cases) {
    SCOPED_TRACE(c.level);
    // Every row must see its own reports only.
    outcomes.clear();
    tk::GameObject* root = Level(c.level);
    ASSERT_TRUE(root && gm);
    Settle();
    gm->OnRefresh();
    EXPECT_FALSE(gm->canDrag) << "a move is under way";
    Seconds(8);
    // The whole list is compared, so an outcome reported twice fails as well.
    EXPECT_EQ(outcomes, std::vector<std::string>(c.outcomes.begin(), c.outcomes.end()));
    CharacterGroup* g = Group(c.group);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->amount, c.amount);
    if (*c.badge) {
      EXPECT_EQ(Badge(g), c.badge);
    }
    // Takes the level away before the next one loads, so that crowds of two rows never share the
    // scene.
    tk::Component::Destroy(root);
    Frames(1);
  }
}

TEST_F(CrowdScenario, BeatenEnemiesLeaveTheRegistryAndTheirFiguresJoinTheWinner) {
  Level("HeroesBeatEnemy");
  Settle();
  CharacterGroup* heroes = Group("/HeroesBeatEnemy/Heroes");
  CharacterGroup* enemies = Group("/HeroesBeatEnemy/Enemies");
  ASSERT_EQ(gm->groups.size(), 2u);
  gm->OnRefresh();
  Seconds(8);
  EXPECT_TRUE(enemies->isDead);
  // A beaten crowd leaves the registry's list, but its object still exists, which is why it can be
  // inspected here.
  EXPECT_EQ(gm->groups.size(), 1u);
  EXPECT_EQ(heroes->total(), 5) << "three figures taken over, capped at five";
  for (auto& c : enemies->characters) EXPECT_FALSE(c->gameObject()->activeSelf()) << "vanished into the heroes";
}

TEST_F(CrowdScenario, EvenFightKillsBothCrowds) {
  Level("EvenFight");
  Settle();
  gm->OnRefresh();
  Seconds(8);
  // Neither side wins, so the figures die where they are and nobody is taken over. The heroes'
  // number stays at 10, as the table above expects, so isDead and not the amount tells that the
  // crowd is beaten.
  for (const char* path : {"/EvenFight/Heroes", "/EvenFight/Enemies"}) {
    CharacterGroup* g = Group(path);
    EXPECT_TRUE(g->isDead) << path;
    for (auto& c : g->characters) EXPECT_TRUE(c->isDead) << path;
  }
}

TEST_F(CrowdScenario, TheChestWinsAtContactBeforeTheResolutionEnds) {
  Level("ChestOpened");
  Settle();
  // A value the count will not have, so the check fails if the win is never reported.
  size_t movingAtWin = 99;
  // The count is taken inside the report, because after the eight seconds the move is over and the
  // order could no longer be seen.
  testLevel.onWin = [&] { movingAtWin = gm->movingGroups.size(); };
  gm->OnRefresh();
  Seconds(8);
  EXPECT_EQ(outcomes, std::vector<std::string>{"win"}) << "the later win check does not finish again";
  EXPECT_EQ(movingAtWin, 1u) << "reported while the move was still open";
}

TEST_F(CrowdScenario, ShieldShowsItsMultiplierAndArmoursTheFigures) {
  Level("ShieldPickup");
  Settle();
  CharacterGroup* heroes = Group("/ShieldPickup/Heroes");
  CharacterGroup* shield = Group("/ShieldPickup/Shield");
  EXPECT_EQ(shield->attackPower, 3) << "a shield's multiplier is its leader's multiplyLevel";
  gm->OnRefresh();
  // Stops on the frame in which the number changes, or after ten seconds, so the pop-up is read
  // while it still shows the multiplier.
  for (int i = 0; i < 600 && heroes->amount == 12; ++i) Frames(1);
  ASSERT_EQ(heroes->amount, 36);
  EXPECT_TRUE(shield->isDead);
  EXPECT_EQ(heroes->shieldLevel, 1);
  EXPECT_EQ(heroes->numberInfo->damagePopUp->text->text, "X3");
  // The crowd's armour has to reach every figure, since figures choose their animations by their
  // own level.
  for (auto& c : heroes->characters) EXPECT_EQ(c->shieldLevel, 1);
}

TEST_F(CrowdScenario, OutcomeGoesToTheLevelMapHostingThePlay) {
  auto* managerObj = scene.CreateObject("LevelManager");
  auto* manager = managerObj->AddComponent<LevelManager>();
  auto* map = scene.CreateObject("Map")->AddComponent<LevelMap>();
  Frames(1);
  LevelManager::Instance = manager;
  manager->selectedLevelMap = map;
  // The host is set before the level loads and before the move starts, so the win has a map to go
  // to.
  testLevel.context->SetHost(map, map);
  Level("ChestOpened");
  Settle();
  gm->OnRefresh();
  // Four seconds are enough, as the chest wins at contact.
  Seconds(4);
  EXPECT_TRUE(map->isFinished);
}
