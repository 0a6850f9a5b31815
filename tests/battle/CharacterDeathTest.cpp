// Death on a manual clock: the grave or the poof, the boss's pose, take-over by a winner, vanishing
// and resetting.
#include "FigureScene.h"
#include "battle/Grave.h"
#include "battle/HeroCreep.h"
#include "state/PrefInfo.h"

namespace {
// Takes figures through dying, take-over, vanishing and clearing, and checks what stays visible
// and which effects were played. Each test finishes start-up first, triggers the end and then
// steps frames, because poof, grave and take-over come later than the call. The fixture's effects
// list keeps the order of the effects. GraveOf relies on the grave being the figure's third child,
// so reordering the children of a prefab breaks these tests. The last test needs no fixture and
// maps a crowd's number to a creep's level.
tk::GameObject* GraveOf(Character* f) { return f->gameObject()->GetChild(2); }
}  // namespace

using Death = FigureScene;

TEST_F(Death, AFigureWithAGraveShowsItAfterOneSecond) {
  auto* f = Figure("Enemy", Group("Enemies"));
  Started();
  f->Die("default");
  EXPECT_TRUE(f->isDead);
  EXPECT_EQ(f->GetAnim()->CurrentAnimationName(0), "die");
  // Collider and body go off within the call, so a dying figure stops taking part in physics
  // before its grave appears.
  EXPECT_FALSE(f->GetComponent<tk::CircleCollider2D>()->enabled());
  EXPECT_FALSE(f->rb2d->simulated);
  EXPECT_EQ(effects, std::vector<int>{BattleFx::kEffectHit});
  // Die has already gone through this, so the repeated call must not add a second hit effect.
  f->OnDie();  // once only
  EXPECT_EQ(effects.size(), 1u);

  // 58 frames are just short of a second at 60 frames a second; the three that follow bring it to
  // 61 and past the delay.
  Frames(58);
  EXPECT_FALSE(GraveOf(f)->activeSelf());
  Frames(3);
  EXPECT_EQ(effects, (std::vector<int>{BattleFx::kEffectHit, BattleFx::kEffectPoof}));
  EXPECT_TRUE(f->gameObject()->activeSelf());
  EXPECT_TRUE(GraveOf(f)->activeSelf());
  EXPECT_FALSE(f->GetAnim()->gameObject()->activeSelf());
  // The grave gets one more frame after it appears before its sorting order is read.
  Frames(1);
  EXPECT_EQ(GraveOf(f)->GetComponentInChildren<tk::Renderer>(true)->sortingOrder, 40) << "grave sorted at y = 0";

  // Switching the figure off puts it back on its feet.
  f->gameObject()->SetActive(false);
  // Switching off undoes the death completely: flag, grave, visible body and physics, so the
  // figure can be used again.
  EXPECT_FALSE(f->isDead);
  EXPECT_FALSE(GraveOf(f)->activeSelf());
  EXPECT_TRUE(f->GetAnim()->gameObject()->activeSelf());
  EXPECT_TRUE(f->rb2d->simulated);
}

TEST_F(Death, WithoutAGraveTheFigureIsSwitchedOffAndABossStays) {
  auto* dragon = Figure("Dragon", Group("Dragon"));
  auto* boss = Figure("EnemyBoss", Group("Boss"));
  Started();
  dragon->Die("default");
  boss->Die("default");
  EXPECT_EQ(boss->GetAnim()->CurrentAnimationName(0), "die2");
  // 70 frames are past the one-second mark at which the dragon, having no grave, is switched off
  // as a whole.
  Frames(70);
  EXPECT_FALSE(dragon->gameObject()->activeSelf());
  EXPECT_TRUE(boss->gameObject()->activeSelf());
  EXPECT_TRUE(boss->GetAnim()->gameObject()->activeSelf());
  EXPECT_EQ(boss->GetAnim()->CurrentAnimationName(0), "die2") << "stays in its death pose";
  // Counted rather than compared as a list, because other effects of the two deaths may be in it
  // too.
  EXPECT_EQ(std::count(effects.begin(), effects.end(), BattleFx::kEffectPoof), 1) << "only the dragon's poof";
  EXPECT_EQ(PrefInfo::GetAchivementProgress(0), 1) << "bosses killed";
  EXPECT_EQ(PrefInfo::GetAchivementProgress(3), 1) << "dragons killed";
}

TEST_F(Death, ATakenOverFigureNeverShowsItsGraveAndJoinsTheWinner) {
  auto* losers = Group("Enemies");
  auto* loser = Figure("Enemy", losers, {1, 2});
  auto* winners = Group("Heroes");
  Figure("Hero", winners, {-1, 0});
  auto templ = tk::SceneLoader::Load("prefabs/figures/Hero");
  ASSERT_TRUE(templ);
  (*templ)->SetActive(false);
  // The template is inactive, so finding the joined figure active below proves that the take-over
  // switches its copy on.
  winners->characterTemplate = scene.Adopt(std::move(*templ), winners->gameObject());
  Started();

  // Passing the winner makes this a take-over: the loser vanishes after a frame and a copy of the
  // winner's template appears where it stood, at (1, 2).
  loser->Kill(winners);
  EXPECT_FALSE(loser->GetComponent<tk::CircleCollider2D>()->enabled());
  EXPECT_TRUE(loser->gameObject()->activeSelf()) << "waits one frame";
  Frames(1);
  EXPECT_FALSE(loser->gameObject()->activeSelf());
  EXPECT_EQ(effects, (std::vector<int>{BattleFx::kEffectHit, BattleFx::kEffectPoof}));
  ASSERT_EQ(winners->total(), 2);
  Character* joined = winners->characters[1].get();
  EXPECT_TRUE(joined->gameObject()->activeInHierarchy());
  EXPECT_EQ(joined->transform().position(), (tk::Vec2{1, 2}));

  // Two seconds, well past the delay of an ordinary death, to show that its grave and second poof
  // were dropped.
  Frames(120);
  EXPECT_FALSE(GraveOf(loser)->activeSelf());
  EXPECT_EQ(std::count(effects.begin(), effects.end(), BattleFx::kEffectPoof), 1) << "the death's own poof never plays";
}

TEST_F(Death, AWinnerGrowsToFiveFiguresAtMost) {
  auto* losers = Group("Enemies");
  std::vector<Character*> lost;
  for (int i = 0; i < 3; ++i) lost.push_back(Figure("Enemy", losers, {float(i), 1}));
  auto* winners = Group("Heroes");
  for (int i = 0; i < 3; ++i) Figure("Hero", winners, {float(i), 0});
  auto templ = tk::SceneLoader::Load("prefabs/figures/Hero");
  (*templ)->SetActive(false);
  winners->characterTemplate = scene.Adopt(std::move(*templ), winners->gameObject());
  Started();
  // Three winners and three losers would make six figures; the cap leaves the last loser without a
  // replacement.
  for (auto* f : lost) f->Kill(winners);
  Frames(2);
  EXPECT_EQ(winners->total(), 5);
}

TEST_F(Death, VanishingAndClearing) {
  auto* f = Figure("Enemy", Group("Enemies"), {0, 1});
  // A reference, so it also sees the sounds added after this line.
  const std::vector<int>& sounds = testLevel.sounds;
  Started();
  f->Disappear();
  EXPECT_FALSE(f->gameObject()->activeSelf());
  EXPECT_EQ(effects, std::vector<int>{BattleFx::kEffectVanish});
  EXPECT_EQ(sounds, std::vector<int>{BattleFx::kSfxSmoke});

  // Disappear switched off the whole figure, so it is switched on again before Disappear2, which
  // leaves the grave showing.
  f->gameObject()->SetActive(true);
  f->Disappear2();
  EXPECT_TRUE(GraveOf(f)->activeSelf());
  // Set by hand so that Clear has something to reset.
  f->isMoveToPos = f->isFollowing = f->isDead = true;
  f->Clear();
  EXPECT_FALSE(f->isDead || f->isFollowing || f->isMoveToPos);
  EXPECT_FALSE(GraveOf(f)->activeSelf());
  EXPECT_TRUE(f->GetAnim()->gameObject()->activeSelf());
}

TEST(HeroCreepLevel, FollowsTheCrowdsNumber) {
  tk::Scene scene;
  scene.MakeCurrent();
  auto* g = scene.CreateObject("Crowd")->AddComponent<CharacterGroup>();
  // Lying under the crowd's object is all that ties the creep to it. No frame runs in this test,
  // so GetLevel has to work from the crowd's current number at each call.
  auto* creep = scene.CreateObject("Creep", g->gameObject())->AddComponent<HeroCreep>();
  struct Case { int amount, level; };
  // Each limit belongs to the lower level: 60 is still 0 and 61 is 1, 110 is 1 and 111 is 2, 200
  // is 2 and 201 is 3. A negative number gives 0.
  for (Case c : {Case{60, 0}, {61, 1}, {110, 1}, {111, 2}, {200, 2}, {201, 3}, {-5, 0}}) {
    g->amount = c.amount;
    EXPECT_EQ(creep->GetLevel(), c.level) << "amount " << c.amount;
  }
  auto* loose = scene.CreateObject("Loose")->AddComponent<HeroCreep>();
  loose->shieldLevel = 2;
  EXPECT_EQ(loose->GetLevel(), 2) << "without a group: its own armour";
  EXPECT_EQ(loose->Suffix(), "_shield2");
}
