// The crowd's part that figures rely on: damage kills back figures or the whole crowd, a stop
// is reported once the last walker has stopped.
#include "FigureScene.h"

using Crowd = FigureScene;

TEST_F(Crowd, DamageKillsTheBackFiguresOrEveryone) {
  struct Case { int amount, damage, left; std::vector<bool> dead; bool lost; };
  const Case cases[] = {
      {10, 3, 7, {false, false, true, true}, false},     // from max(1, n/2)
      {10, -1, 5, {false, false, false, true}, false},   // halving: from n/2 + 1
      {1, -1, 0, {true, true, true, true}, true},        // halving 1 beats it
      {5, 5, 0, {true, true, true, true}, true},
  };
  for (const Case& c : cases) {
    auto* g = Group("Heroes", c.amount);
    for (int i = 0; i < 4; ++i) Figure("Hero", g, {float(i), 0});
    Started();
    g->Start();  // sides from the leader
    testLevel.outcomes.clear();
    g->OnExplode(c.damage);
    const bool lost = testLevel.outcomes == std::vector<std::string>{"lose"};
    EXPECT_EQ(g->amount, c.left);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g->characters[i]->isDead, c.dead[i]) << "amount " << c.amount << " d " << c.damage << " figure " << i;
    EXPECT_EQ(lost, c.lost);
  }
}

TEST_F(Crowd, ReportsWhenTheLastWalkerStops) {
  auto* g = Group("Enemies");
  auto* lead = Figure("Enemy", g, {0, 0});
  auto* follower = Figure("Enemy", g, {0.5f, 0});
  int reports = 0;
  CharacterGroup::onGroupFinishedMoving = [&](CharacterGroup*) { ++reports; };
  Started();
  lead->FollowPoint({{0, 0}, {1, 0}}, nullptr);
  follower->FollowPoint(lead);
  g->isMoving = true;
  lead->Stop();
  EXPECT_EQ(reports, 0) << "the follower still walks";
  follower->Stop();
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(g->isMoving);
  CharacterGroup::onGroupFinishedMoving = nullptr;
}
