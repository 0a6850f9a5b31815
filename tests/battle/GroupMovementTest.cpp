// Path planning picks targets by side and reachability; the contact check meets captives before
// enemies; a crowd reports once its last figure has stopped; each crowd is a collision group.
#include <set>

#include "CrowdScene.h"

namespace {
struct Movement : CrowdScene {
  void SetUp() override {
    CrowdScene::SetUp();
    Registry();
  }
  static bool Has(const std::vector<tk::Ref<CharacterGroup>>& list, CharacterGroup* g) {
    return std::any_of(list.begin(), list.end(), [&](auto& r) { return r.get() == g; });
  }
};
}  // namespace

TEST_F(Movement, TargetsBySideAndReach) {
  CharacterGroup* heroes = Crowd("HeroGroup", {-2, 0});
  CharacterGroup* enemies = Crowd("EnemyGroup", {2, 0});
  CharacterGroup* captives = Crowd("CaptiveGroup", {0, 2});
  CharacterGroup* princess = Crowd("PrincessGroup", {0, -2});
  CharacterGroup* chest = Crowd("ChestGroup", {2, 2});
  CharacterGroup* far = Crowd("EnemyGroup", {2, -3});
  Settle();
  planner.blocked = {{{2, -3}, 0.5f}};
  gm->OnRefresh();
  // The heroes: enemies they can reach; captives, pickups and the princess as allies.
  EXPECT_TRUE(Has(heroes->enemyGroups, enemies));
  EXPECT_FALSE(Has(heroes->enemyGroups, far)) << "no path";
  EXPECT_TRUE(Has(heroes->allyGroups, captives));
  EXPECT_TRUE(Has(heroes->allyGroups, princess));
  EXPECT_TRUE(Has(heroes->allyGroups, chest));
  // The enemies: the heroes, the princess (tied) and the chest, never tied heroes; never each other.
  EXPECT_TRUE(Has(enemies->enemyGroups, heroes));
  EXPECT_TRUE(Has(enemies->enemyGroups, princess));
  EXPECT_TRUE(Has(enemies->enemyGroups, chest));
  EXPECT_FALSE(Has(enemies->enemyGroups, captives));
  EXPECT_FALSE(Has(enemies->enemyGroups, far));
  EXPECT_TRUE(enemies->allyGroups.empty());
  // Tied crowds do not plan; everyone who found a target joined the move; targets are cleared.
  EXPECT_TRUE(captives->enemyGroups.empty() && captives->allyGroups.empty());
  EXPECT_TRUE(Has(gm->movingGroups, heroes) && Has(gm->movingGroups, enemies));
  EXPECT_FALSE(heroes->target);
  EXPECT_TRUE(heroes->isCheckingDistance && heroes->isMoving);
}

TEST_F(Movement, AHeroCrowdWithNoTargetEndsTheMove) {
  CharacterGroup* heroes = Crowd("HeroGroup", {-2, 0});
  Crowd("EnemyGroup", {2, 0});
  Settle();
  planner.blocked = {{{2, 0}, 0.5f}};
  gm->movingGroups.emplace_back(heroes);
  heroes->OnRefreshPath();
  EXPECT_TRUE(gm->movingGroups.empty());
  EXPECT_FALSE(heroes->isMoving);
}

TEST_F(Movement, AStandingCrowdJoinsTheMoveWithoutWalking) {
  Crowd("HeroGroup", {-2, 0});
  CharacterGroup* dragon = Crowd("DragonGroup", {2, 0});
  Settle();
  dragon->OnRefreshPath();
  EXPECT_TRUE(Has(gm->movingGroups, dragon));
  EXPECT_TRUE(dragon->isCheckingDistance);
  EXPECT_FALSE(dragon->isMoving);
}

TEST_F(Movement, TheContactCheckMeetsACaptiveBeforeAnEnemy) {
  CharacterGroup* heroes = Crowd("HeroGroup", {0, 0}, 10);
  CharacterGroup* enemies = Crowd("EnemyGroup", {0.3f, 0}, 20);
  CharacterGroup* captives = Crowd("CaptiveGroup", {-0.3f, 0}, 5);
  Settle();
  heroes->enemyGroups = {enemies};
  heroes->allyGroups = {captives};
  heroes->isCheckingDistance = true;
  heroes->checkDistanceTimer = 0.1f;
  Frames(3);
  EXPECT_TRUE(heroes->isCheckingDistance) << "checks run every 0.1 s";
  Frames(4);
  EXPECT_FALSE(heroes->isCheckingDistance);
  EXPECT_TRUE(captives->isDead);
  EXPECT_EQ(heroes->amount, 15);
  EXPECT_FALSE(enemies->isDead2);
}

TEST_F(Movement, OutOfRangeNothingIsMet) {
  CharacterGroup* heroes = Crowd("HeroGroup", {0, 0}, 10);
  CharacterGroup* enemies = Crowd("EnemyGroup", {0.6f, 0}, 5);
  Settle();
  heroes->enemyGroups = {enemies};
  heroes->isCheckingDistance = true;
  Seconds(1);
  EXPECT_TRUE(heroes->isCheckingDistance);
  heroes->range = 2.5f;  // a castle's reach
  Seconds(0.2f);
  EXPECT_FALSE(heroes->isCheckingDistance);
}

TEST_F(Movement, TheMoveEndsWhenTheLastWalkerStops) {
  CharacterGroup* heroes = Crowd("HeroGroup", {-2, 0}, 12);
  CharacterGroup* enemies = Crowd("EnemyGroup", {2, 0}, 10);
  Settle();
  gm->OnRefresh();
  ASSERT_TRUE(heroes->isMoving && enemies->isMoving);
  int reports = 0;
  CharacterGroup::onGroupFinishedMoving = [&](CharacterGroup*) { ++reports; };
  for (int i = 0; i < 600 && (heroes->isMoving || enemies->isMoving); ++i) Frames(1);
  CharacterGroup::onGroupFinishedMoving = nullptr;
  EXPECT_EQ(reports, 2) << "one report per crowd";
  EXPECT_LT((heroes->LeaderPosition() - enemies->LeaderPosition()).Length(), 0.6f);
  for (auto& c : heroes->characters) EXPECT_FALSE(c->isFollowing);
  EXPECT_TRUE(enemies->isDead2) << "the resolution started at the last report";
}

TEST_F(Movement, EachCrowdIsACollisionGroupOfItsOwnAcrossBodyChanges) {
  // Figures push the figures of their own crowd only: one physics collision group per crowd,
  // kept when a figure's body is rebuilt as it switches between kinematic and dynamic.
  CharacterGroup* heroes = Crowd("HeroGroup", {-2, 0});
  CharacterGroup* enemies = Crowd("EnemyGroup", {2, 0});
  Settle();
  heroes->AddHero(heroes->LeaderPosition() + tk::Vec2{0.1f, 0});
  enemies->AddHero(enemies->LeaderPosition() + tk::Vec2{0.1f, 0});
  Frames(3);
  auto groupsOf = [&](CharacterGroup* g) {
    std::set<int> groups;
    for (auto& c : g->characters)
      if (c && c->rb2d) groups.insert(physics.world().GetBodyGroup(c->rb2d->body()));
    return groups;
  };
  const std::set<int> heroGroup = groupsOf(heroes), enemyGroup = groupsOf(enemies);
  ASSERT_EQ(heroGroup.size(), 1u) << "one group for the whole crowd";
  ASSERT_EQ(enemyGroup.size(), 1u);
  EXPECT_NE(*heroGroup.begin(), 0);
  EXPECT_NE(*heroGroup.begin(), *enemyGroup.begin()) << "two crowds, two groups";
  ASSERT_GE(heroes->characters.size(), 2u);
  Character* follower = heroes->characters[1].get();
  ASSERT_EQ(follower->rb2d->bodyType, tk::RigidbodyType2D::Kinematic);
  gm->OnRefresh();  // the crowds walk: followers turn dynamic beside their leader
  Frames(2);
  EXPECT_EQ(follower->rb2d->bodyType, tk::RigidbodyType2D::Dynamic);
  EXPECT_EQ(groupsOf(heroes), heroGroup) << "a rebuilt body keeps its crowd's group";
  EXPECT_EQ(groupsOf(enemies), enemyGroup);
}
