// A crowd's numbers and meetings: damage and halving cut the back figures, rescue, dragons,
// bosses, princesses and chests taken by enemies, poison that waits for the crowd to stand.
#include "CrowdScene.h"
#include "state/PrefInfo.h"

namespace {
// Tests what a meeting or a hit does to a crowd's number, figures, badge and reported outcome.
// CrowdFight prepares a registry, and Heroes brings a crowd to a wanted number of figures. The
// tests then call OnExplode, OnCollide, Die or OnPoison directly instead of walking crowds into
// each other. Some effects show at once, others only after frames or seconds, so the stepping
// between call and check is part of what is tested.
struct CrowdFight : CrowdScene {
  void SetUp() override {
    CrowdScene::SetUp();
    Registry();
  }
  // A hero crowd of `figures` figures (the prefab has three; the template adds or they go).
  CharacterGroup* Heroes(int amount, int figures, tk::Vec2 at = {-1, 0}) {
    // Number and figures are separate: the amount is given as it is, and the figures are then
    // trimmed from the back or added one by one.
    CharacterGroup* g = Crowd("HeroGroup", at, amount);
    while (g->total() > figures) {
      g->characters.back()->gameObject()->SetActive(false);
      g->characters.pop_back();
    }
    Settle();
    while (g->total() < figures) g->AddHero(at + tk::Vec2{0.1f * g->total(), 0});
    // Figures just added finish their start-up two frames after their start; the third frame puts
    // that behind them.
    Frames(3);
    return g;
  }
};
}  // namespace

TEST_F(CrowdFight, DamageAndHalvingCutTheBackFiguresAndShowTheChange) {
  struct Case { int amount, figures, damage, left; std::vector<int> dying; const char* popUp; bool lost; };
  // With 5 figures, damage kills from index max(1, 5/2) = 2 and halving from 5/2 + 1 = 3. With 2
  // figures halving would begin at index 2, so nobody falls. The number is halved rounding down: 7
  // leaves 3 and 9 leaves 4. Damage equal to the amount, or halving 1, beats the whole crowd.
  const Case cases[] = {
      {10, 5, 3, 7, {2, 3, 4}, "-3", false},
      {7, 5, -1, 3, {3, 4}, "-3", false},
      {9, 5, -1, 4, {3, 4}, "-4", false},
      {6, 2, -1, 3, {}, "-3", false},  // the first index to die would be 2
      {1, 5, -1, 0, {0, 1, 2, 3, 4}, "", true},
      {10, 5, 10, 0, {0, 1, 2, 3, 4}, "", true},  // shown, then hidden with the badge (text cleared)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "amount " << c.amount << " damage " << c.damage);
    // The list lives in the fixture, so a loss from an earlier row would otherwise count again.
    outcomes.clear();
    CharacterGroup* g = Heroes(c.amount, c.figures);
    ASSERT_EQ(g->total(), c.figures);
    g->OnExplode(c.damage);
    EXPECT_EQ(g->amount, c.left);
    for (int i = 0; i < c.figures; ++i) {
      bool dies = std::find(c.dying.begin(), c.dying.end(), i) != c.dying.end();
      EXPECT_EQ(g->characters[i]->isDead, dies) << "figure " << i;
    }
    EXPECT_EQ(g->numberInfo->damagePopUp->text->text, c.popUp);
    EXPECT_EQ(g->numberInfo->gameObject()->activeSelf(), !c.lost) << "an emptied crowd hides its badge";
    EXPECT_EQ(outcomes, c.lost ? std::vector<std::string>{"lose"} : std::vector<std::string>{});
    EXPECT_FALSE(g->isDead) << "damage never marks the crowd dead";
    // The crowd is removed, with a frame for it to take effect, before the next row builds its
    // own.
    tk::Component::Destroy(g->gameObject());
    Frames(1);
  }
}

TEST_F(CrowdFight, RescuedCaptivesJoinTheHeroesUpToFiveFigures) {
  // Four figures leave room for a single captive, while the number still takes all five: 10 + 5 =
  // 15.
  CharacterGroup* heroes = Heroes(10, 4);
  CharacterGroup* captives = Crowd("CaptiveGroup", {1, 0}, 5);
  Settle();
  ASSERT_TRUE(captives->isTied && captives->isAlly);
  // The rescue is complete within the call; no frame passes before the checks.
  heroes->OnCollide(captives);
  EXPECT_EQ(heroes->amount, 15);
  EXPECT_EQ(heroes->total(), 5);
  EXPECT_TRUE(captives->isDead);
  for (auto& c : captives->characters) EXPECT_FALSE(c->gameObject()->activeSelf());
  EXPECT_FALSE(captives->numberInfo->gameObject()->activeSelf());
  EXPECT_EQ(PrefInfo::GetAchivementProgress(1), 1);
  EXPECT_EQ(heroes->numberInfo->damagePopUp->text->text, "+5");
}

TEST_F(CrowdFight, BeatingADragonCostsItsNumberAndABossAbsorbsNothing) {
  CharacterGroup* heroes = Heroes(20, 3);
  CharacterGroup* dragon = Crowd("DragonGroup", {1.5f, 0}, 15);
  CharacterGroup* boss = Crowd("BossGroup", {-1.5f, 2}, 30);
  CharacterGroup* victims = Crowd("EnemyGroup", {1.5f, 2}, 4);
  Settle();
  ASSERT_TRUE(dragon->isDragon && !dragon->canMove);
  // The cost is charged when the fall ends: 20 stays at 1.5 seconds and becomes 20 - 15 = 5 by
  // 2.1.
  dragon->Die(heroes);
  Seconds(1.5f);
  EXPECT_EQ(heroes->amount, 20) << "a dragon takes 2 s to fall";
  Seconds(0.6f);
  EXPECT_EQ(heroes->amount, 5);
  EXPECT_TRUE(dragon->isDead);

  // The first winner counts. The boss keeps 30 instead of gaining the victims' 4, and the heroes,
  // named second, keep their 5.
  victims->Die(boss);
  victims->Die(heroes);  // a second defeat is ignored
  Seconds(1.1f);
  EXPECT_TRUE(victims->isDead);
  EXPECT_EQ(boss->amount, 30);
  EXPECT_EQ(heroes->amount, 5);
  for (auto& c : victims->characters) EXPECT_TRUE(c->isDead);
}

TEST_F(CrowdFight, EnemiesTakingAPrincessOrAChestLoseTheLevelButLeaveTiedHeroes) {
  CharacterGroup* enemies = Crowd("EnemyGroup", {0, 0}, 5);
  CharacterGroup* captives = Crowd("CaptiveGroup", {1, 0}, 5);
  CharacterGroup* princess = Crowd("PrincessGroup", {-1, 0}, 1);
  CharacterGroup* chest = Crowd("ChestGroup", {0, 2}, 0);
  Settle();
  EXPECT_FALSE(princess->numberInfo->gameObject()->activeSelf()) << "a princess hides her badge";
  // Tied heroes are passed over by enemies: number and state stay as they were and nothing is
  // reported.
  enemies->OnCollide(captives);
  EXPECT_EQ(captives->amount, 5);
  EXPECT_FALSE(captives->isDead);
  EXPECT_TRUE(outcomes.empty());
  enemies->OnCollide(princess);
  EXPECT_TRUE(princess->isDead);
  EXPECT_EQ(outcomes, std::vector<std::string>{"lose"});
  // Each loss is reported on its own, so the list grows to two entries.
  enemies->OnCollide(chest);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"lose", "lose"}));
}

TEST_F(CrowdFight, PoisonAndCureWaitUntilTheCrowdStands) {
  CharacterGroup* heroes = Heroes(10, 3);
  // Set by hand to stand for a walk; no figure is moving here.
  heroes->isMoving = true;
  heroes->OnPoison(4);
  Frames(5);
  EXPECT_EQ(heroes->amount, 10);
  EXPECT_FALSE(heroes->isPoison);
  // The held poison is applied on the first frame in which the crowd stands: 10 - 4 = 6.
  heroes->isMoving = false;
  Frames(1);
  EXPECT_EQ(heroes->amount, 6);
  EXPECT_TRUE(heroes->isPoison);
  EXPECT_EQ(heroes->poisonDamage, 4);
  // The cure is taken up by the next frame too, not inside the call.
  heroes->OnCured();
  Frames(1);
  EXPECT_FALSE(heroes->isPoison);
  EXPECT_EQ(randomSounds.back(), BattleFx::kRandomFightWon);
}
