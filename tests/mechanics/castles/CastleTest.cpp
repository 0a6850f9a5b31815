// Castle levels played on small fixture castles: stacking, the floor tap's gate, the strike and
// its outcome, collapses that grow the heroes' castle, the row sliding on and the closing jump.
#include "CastleScene.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "mechanics/castles/Dirt.h"
#include "presentation/sound/SFX.h"

using CastleTest = CastleScene;

namespace {
constexpr float kEps = 1e-3f;
}

TEST_F(CastleTest, FloorsStackAndTheRowSlidesIntoPlace) {
  Castles("FourFloors");
  Castle* enemy = CastleAt(1);
  ASSERT_EQ(enemy->floors.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(Local(FloorAt(1, i)).y, 1.14f * float(i), kEps) << i;
  EXPECT_NEAR(enemy->roof->transform().position().y, FloorAt(1, 3)->transform().position().y + 1.14f, kEps);
  // Neighbours only: the floor above first, then the one below.
  ASSERT_EQ(FloorAt(1, 1)->connectedFloors.size(), 2u);
  EXPECT_EQ(FloorAt(1, 1)->connectedFloors[0].get(), FloorAt(1, 2));
  EXPECT_EQ(FloorAt(1, 1)->connectedFloors[1].get(), FloorAt(1, 0));
  // Each crowd stands on its floor; the heroes' floor is a base.
  EXPECT_EQ(FloorAt(0, 0)->group.get(), Heroes());
  EXPECT_TRUE(FloorAt(0, 0)->isBased);
  EXPECT_EQ(Heroes()->connectedFloor.get(), FloorAt(0, 0));
  EXPECT_EQ(FloorAt(1, 2)->group->amount, 3);
  EXPECT_FALSE(FloorAt(1, 2)->isBased);
  EXPECT_NEAR(Local(FloorAt(1, 2)->group.get()).y, 0.188f, kEps);
  EXPECT_EQ(enemy->roof->Shown(), enemy->roof->roofEnemy);
  EXPECT_EQ(CastleAt(0)->roof->Shown(), CastleAt(0)->roof->roofAlly);
  Seconds(2);
  EXPECT_NEAR((Local(CastleAt(0)) - CastleManager::kHeroSpot).Length(), 0, kEps);
  EXPECT_NEAR((Local(enemy) - CastleManager::kNextSpot).Length(), 0, kEps);
  EXPECT_EQ(manager->GetAllyCastle(), CastleAt(0));
}

TEST_F(CastleTest, TheSecondStrikeCollapsesTheFloorLeftAndGrowsTheHeroesCastle) {
  Castles("FourFloors");
  Press(FloorAt(1, 0));
  EXPECT_FALSE(gm->canDrag);
  ASSERT_TRUE(UntilInputOrEnd());
  // From the base onto a full castle: nothing collapses, nothing grows.
  EXPECT_EQ(Heroes()->amount, 21);
  EXPECT_EQ(FloorAt(1, 0)->group.get(), Heroes());
  EXPECT_EQ(FloorAt(0, 0)->group.get(), nullptr);
  EXPECT_EQ(CastleAt(1)->floors.size(), 4u);
  EXPECT_EQ(CastleAt(0)->floors.size(), 1u);
  EXPECT_TRUE(outcomes.empty());

  Floor* left = FloorAt(1, 0);
  Floor* next = FloorAt(1, 1);
  Floor* top = FloorAt(1, 3);
  const float topY = top->transform().position().y;
  const float roofY = CastleAt(1)->roof->transform().position().y;
  const float homeRoofY = CastleAt(0)->roof->transform().position().y;
  Press(next);
  // The collapse shakes the camera 0.2 s after the castle is asked to settle.
  bool shook = false;
  for (int i = 0; i < 6 * 60 && !shook; ++i) {
    scene.Tick(1 / 60.f);
    shook = rig->shakePower == 0.05f;
  }
  EXPECT_TRUE(shook);
  ASSERT_TRUE(UntilInputOrEnd());
  EXPECT_EQ(Heroes()->amount, 23);
  ASSERT_EQ(CastleAt(1)->floors.size(), 3u);
  EXPECT_EQ(CastleAt(1)->floors[0].get(), next);
  EXPECT_FALSE(left->main->activeSelf());
  EXPECT_NEAR(top->transform().position().y, topY - 1.14f, kEps);
  EXPECT_NEAR(CastleAt(1)->roof->transform().position().y, roofY - 1.14f, kEps);
  EXPECT_NEAR(Heroes()->LeaderPosition().y, next->transform().position().y + 0.188f, 0.05f);
  // The heroes' castle grew by one floor on top, linked both ways, the roof above it.
  ASSERT_EQ(CastleAt(0)->floors.size(), 2u);
  Floor* grown = CastleAt(0)->floors[1].get();
  EXPECT_NEAR(grown->transform().localScale().y, 1, kEps);
  EXPECT_NEAR(grown->transform().position().y, FloorAt(0, 0)->transform().position().y + 1.14f, kEps);
  EXPECT_NEAR(CastleAt(0)->roof->transform().position().y, homeRoofY + 1.14f, kEps);
  EXPECT_EQ(grown->connectedFloors.size(), 1u);
  EXPECT_EQ(FloorAt(0, 0)->connectedFloors.back().get(), grown);
}

TEST_F(CastleTest, TapsThatDoNothing) {
  Castles("FourFloors");
  // A long press does nothing, and says nothing.
  Press(FloorAt(1, 0), 0.3f);
  EXPECT_TRUE(gm->canDrag);
  EXPECT_TRUE(testLevel.quickMessages.empty());
  // The heroes' own floor: the message, no strike.
  Press(FloorAt(0, 0));
  EXPECT_TRUE(gm->canDrag);
  EXPECT_EQ(testLevel.quickMessages, std::vector<std::string>{"/Common/GameText6"});
  // Taps while a strike is under way are ignored.
  Press(FloorAt(1, 0));
  Frames(10);
  Press(FloorAt(1, 3));
  EXPECT_EQ(testLevel.quickMessages.size(), 1u);
  ASSERT_TRUE(UntilInputOrEnd());
  EXPECT_EQ(Heroes()->amount, 21);
  EXPECT_EQ(FloorAt(1, 3)->group->amount, 4);
  // Off the base, only the floors connected to the heroes' floor can be struck.
  Press(FloorAt(1, 3));
  EXPECT_TRUE(gm->canDrag);
  EXPECT_EQ(testLevel.quickMessages.size(), 2u);
  EXPECT_FALSE(FloorAt(1, 3)->CanBeAttacked());
  EXPECT_TRUE(FloorAt(1, 1)->CanBeAttacked());
}

TEST_F(CastleTest, TwoCastlesWinAtOnceAndTheHeroesJumpHome) {
  Castles("TwoCastles");
  Press(FloorAt(1, 0));
  ASSERT_TRUE(UntilInputOrEnd());
  Press(FloorAt(1, 1));
  ASSERT_TRUE(UntilInputOrEnd());
  EXPECT_EQ(outcomes, std::vector<std::string>{"win"});
  EXPECT_EQ(manager->index, 1);
  EXPECT_TRUE(CastleAt(1)->isAlly);
  EXPECT_FALSE(gm->canDrag);
  // After the win, taps are ignored; the heroes land on top of their grown castle.
  Press(FloorAt(1, 0));
  Seconds(4);
  EXPECT_EQ(testLevel.quickMessages.size(), 0u);
  ASSERT_EQ(CastleAt(0)->floors.size(), 2u);
  EXPECT_EQ(Heroes()->connectedFloor.get(), CastleAt(0)->floors.back().get());
  EXPECT_EQ(CastleAt(0)->floors.back()->group.get(), Heroes());
  EXPECT_NEAR((Local(CastleAt(0)) - CastleManager::kClosingSpot).Length(), 0, 0.03f);
  EXPECT_EQ(Heroes()->amount, 14);
}

// A strike that is not stronger loses the level: weaker (the defenders win), or a draw (both fall).
struct StrikeLoss {
  int heroes;
  size_t floor;
  bool defendersFall;
};
struct CastleStrikeLoss : CastleScene, ::testing::WithParamInterface<StrikeLoss> {};

TEST_P(CastleStrikeLoss, LosesTheLevel) {
  const StrikeLoss c = GetParam();
  Castles("TwoCastles");
  Heroes()->amount = c.heroes;
  CharacterGroup* defenders = FloorAt(1, c.floor)->group.get();
  Press(FloorAt(1, c.floor));
  ASSERT_TRUE(UntilInputOrEnd());
  EXPECT_EQ(outcomes, std::vector<std::string>{"lose"});
  EXPECT_FALSE(gm->canDrag);
  EXPECT_EQ(FloorAt(0, 0)->group.get(), Heroes());  // the heroes never took the floor
  EXPECT_EQ(defenders->GetLeader()->isDead, c.defendersFall);
  EXPECT_TRUE(Heroes()->GetLeader()->isDead);
  EXPECT_EQ(defenders->amount, c.floor == 1 ? 6 : 3);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CastleStrikeLoss,
                         ::testing::Values(StrikeLoss{5, 1, false},   // the wrong floor first: 5 against 6
                                           StrikeLoss{3, 0, true}),   // 3 against 3
                         [](const ::testing::TestParamInfo<StrikeLoss>& info) {
                           return std::string(info.param.defendersFall ? "Draw" : "WrongFloorFirst");
                         });

TEST_F(CastleTest, ATakenCastleTurnsToTheHeroesAndTheRowSlidesOn) {
  Castles("ThreeCastles");
  Seconds(1);
  Press(FloorAt(1, 0));
  ASSERT_TRUE(UntilInputOrEnd());
  EXPECT_TRUE(outcomes.empty());
  EXPECT_TRUE(CastleAt(1)->isAlly);
  EXPECT_TRUE(FloorAt(1, 0)->isBased);
  EXPECT_EQ(CastleAt(1)->roof->Shown(), CastleAt(1)->roof->roofAlly);
  EXPECT_EQ(manager->index, 1);
  EXPECT_EQ(manager->GetAllyCastle(), CastleAt(1));
  EXPECT_FALSE(CastleAt(0)->gameObject()->activeSelf());
  EXPECT_NEAR((Local(CastleAt(1)) - CastleManager::kHeroSpot).Length(), 0, kEps);
  EXPECT_NEAR((Local(CastleAt(2)) - CastleManager::kNextSpot).Length(), 0, kEps);
  // From the new base the heroes take the last castle.
  Press(FloorAt(2, 0));
  ASSERT_TRUE(UntilInputOrEnd());
  Press(FloorAt(2, 1));
  ASSERT_TRUE(UntilInputOrEnd());
  EXPECT_EQ(outcomes, std::vector<std::string>{"win"});
  EXPECT_EQ(Heroes()->amount, 14);
  EXPECT_EQ(CastleAt(1)->floors.size(), 2u);  // the collapse in the last castle grew the new one
}

TEST_F(CastleTest, TheStrikeTeleportsAndSounds) {
  Castles("TwoCastles");
  Press(FloorAt(1, 0));
  ASSERT_TRUE(UntilInputOrEnd());
  const std::vector<int> strike = {int(SFX::teleport1), int(SFX::teleport2)};
  EXPECT_EQ(sounds, strike);
  EXPECT_EQ(randomSounds, std::vector<int>{BattleFx::kRandomBattle});
  EXPECT_NEAR((Heroes()->LeaderPosition() - (FloorAt(1, 0)->FloorPosition() + tk::Vec2{0, 0.188f})).Length(), 0, 0.05f);
}

TEST_F(CastleTest, TheDirtUnderACastleTakesTheGroundTheme) {
  struct Case {
    int level;
    bool block;
    size_t colour;
  };
  const std::vector<tk::Color> colours = {tk::Color::FromRGBA8(0, 0, 1), tk::Color::FromRGBA8(0, 0, 2),
                                          tk::Color::FromRGBA8(0, 0, 3), tk::Color::FromRGBA8(0, 0, 4)};
  for (Case c : {Case{1, true, 0}, Case{6, true, 1}, Case{11, true, 0}, Case{16, true, 3}, Case{16, false, 0}}) {
    SCOPED_TRACE(c.level);
    testLevel.level = c.level;
    testLevel.blockMode = c.block;
    auto* probe = scene.CreateObject("Probe")->AddComponent<Dirt>();
    EXPECT_EQ(Dirt::ThemeColor(*probe, colours).b, colours[c.colour].b);
  }
}

TEST_F(CastleTest, AStrikeThatCannotEndReopensInputAndSaysSo) {
  Castles("TwoCastles");
  std::vector<std::string> errors;
  auto sink = tk::Log::SetSink([&](tk::LogLevel level, std::string_view, std::string_view text) {
    if (level == tk::LogLevel::Error) errors.emplace_back(text);
  });
  Press(FloorAt(1, 0));
  Frames(10);
  // The strike's crowd goes mid-strike (its sequence with it): nothing would open input again.
  Heroes()->gameObject()->SetActive(false);
  Seconds(Floor::kAttackTimeout - 1);
  EXPECT_FALSE(gm->canDrag);
  Seconds(2);
  EXPECT_TRUE(gm->canDrag);
  tk::Log::SetSink(sink);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](auto& e) { return e.find("did not end") != std::string::npos; }));
}
