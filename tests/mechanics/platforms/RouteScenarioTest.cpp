// Route levels played with taps: heroes on a start platform, arrows along open links, fights
// on arrival, travel counts and X marks, and the outcome the registry reports.
#include "RouteScene.h"
#include "presentation/sound/SFX.h"
#include "ui/MessagePanel.h"

using RouteScenario = RouteScene;

TEST_F(RouteScenario, HeroesWinAgainstThreeThenLoseAgainstTen) {
  Route("ThreeStops");
  Platform* start = At("/ThreeStops/Platforms/Start");
  Platform* nearP = At("/ThreeStops/Platforms/Near");
  Platform* farP = At("/ThreeStops/Platforms/Far");
  CharacterGroup* heroes = Group("/ThreeStops/Heroes");
  CharacterGroup* nearG = Group("/ThreeStops/Near");

  // Set-up: the heroes' stay is used; their one link is offered; the enemies stand still.
  EXPECT_EQ(start->travelCount, 0);
  EXPECT_EQ(start->GetGroup(), heroes);
  EXPECT_TRUE(ArrowShown(start, 0));
  EXPECT_FALSE(ArrowShown(nearP, 0));
  EXPECT_FALSE(nearG->canMove);
  EXPECT_TRUE(heroes->canMove);
  ASSERT_EQ(nearP->onPlatformSelected.size(), 1u);
  EXPECT_TRUE(start->flag->ShowsAlly());
  EXPECT_FALSE(nearP->flag->IsShown());

  // The arrow sends the heroes; input closes until the platforms are evaluated again.
  TapArrow(start, 0);
  EXPECT_FALSE(Platforms()->canMove);
  EXPECT_FALSE(ArrowShown(start, 0));
  EXPECT_TRUE(nearP->onPlatformSelected.empty());
  TapPlatform(farP);  // closed gate: nothing happens
  EXPECT_TRUE(hintSteps.empty());

  ASSERT_TRUE(PlayUntil([&] { return Platforms()->canMove; }, 8));
  EXPECT_TRUE(outcomes.empty());
  EXPECT_EQ(heroes->amount, 8);
  EXPECT_EQ(Badge(heroes), "8");
  EXPECT_TRUE(nearG->isDead);
  EXPECT_EQ(std::count_if(gm->groups.begin(), gm->groups.end(), [&](auto& g) { return g.get() == nearG; }), 0);

  // After the move: the arrival used Near's stay (X under the heroes), Start is a dead end now.
  EXPECT_EQ(nearP->GetGroup(), heroes);
  EXPECT_EQ(nearP->travelCount, 0);
  EXPECT_TRUE(nearP->XMarkShown());
  EXPECT_TRUE(start->XMarkShown());
  EXPECT_FALSE(ArrowShown(nearP, 0));  // back to Start: nothing there, no stay left
  EXPECT_TRUE(ArrowShown(nearP, 1));   // on to Far
  EXPECT_TRUE(nearP->flag->ShowsAlly());

  // A tap on the destination itself sends them on; 8 against 10 loses.
  TapPlatform(farP);
  EXPECT_EQ(hintSteps, std::vector<int>{farP->id});
  ASSERT_TRUE(PlayUntil([&] { return !outcomes.empty(); }, 8));
  EXPECT_EQ(outcomes, std::vector<std::string>{"lose"});
  EXPECT_TRUE(heroes->isDead);
  EXPECT_EQ(Group("/ThreeStops/Far")->amount, 18);  // the enemies absorb the heroes
}

TEST_F(RouteScenario, OffersOnlyOpenLinksThatLeadSomewhere) {
  Route("Crossroads");
  Platform* start = At("/Crossroads/Platforms/Start");
  Platform* empty = At("/Crossroads/Platforms/Empty");
  Platform* held = At("/Crossroads/Platforms/Held");
  Platform* water = At("/Crossroads/Platforms/Water");

  // A used-up empty platform is a dead end; a used-up one holding an enemy gets a stay back;
  // a blocked link shows nothing.
  EXPECT_FALSE(ArrowShown(start, 0));
  EXPECT_TRUE(ArrowShown(start, 1));
  EXPECT_FALSE(ArrowShown(start, 2));
  EXPECT_EQ(held->travelCount, 1);
  EXPECT_EQ(start->travelCount, 1);
  EXPECT_TRUE(empty->onPlatformSelected.empty());
  EXPECT_TRUE(water->onPlatformSelected.empty());

  // Tapping a platform nobody offers moves nothing but is still reported.
  TapPlatform(water);
  EXPECT_EQ(hintSteps, std::vector<int>{water->id});
  EXPECT_TRUE(Platforms()->canMove);
  EXPECT_FALSE(gm->isMoving());

  // A tap on the offered platform: its arrive reactions at once, the others once all stopped.
  int arrive = 0, chosen = 0;
  held->callbackArrive.AddListener([&] { ++arrive; });
  held->callback.AddListener([&] { ++chosen; });
  TapPlatform(held);
  EXPECT_EQ(arrive, 1);
  EXPECT_EQ(chosen, 0);
  ASSERT_TRUE(PlayUntil([&] { return !gm->isMoving(); }, 8));
  EXPECT_EQ(chosen, 0);
  ASSERT_TRUE(PlayUntil([&] { return chosen == 1; }, 1));
  // The last enemy is gone: the route level is won.
  ASSERT_TRUE(PlayUntil([&] { return !outcomes.empty(); }, 4));
  EXPECT_EQ(outcomes, std::vector<std::string>{"win"});
  EXPECT_EQ(Group("/Crossroads/Heroes")->amount, 6);
}

TEST_F(RouteScenario, SendingHeroesToADeadEndLosesAtOnce) {
  Route("Crossroads");
  Platform* start = At("/Crossroads/Platforms/Start");
  Platform* empty = At("/Crossroads/Platforms/Empty");
  gm->MoveToPlatform(start, empty);
  EXPECT_EQ(outcomes, std::vector<std::string>{"lose"});
  EXPECT_TRUE(Group("/Crossroads/Heroes")->isMoving);
}

TEST_F(RouteScenario, UsedUpPlatformRefusesATapWithItsXMark) {
  Route("Crossroads");
  Platform* empty = At("/Crossroads/Platforms/Empty");
  Platforms()->RecheckHero();
  ASSERT_TRUE(empty->XMarkShown());
  const float rest = empty->xMarkObj->transform().localScale().x;

  TapPlatform(empty);
  EXPECT_EQ(messages, std::vector<std::string>{"/Common/GameText6"});
  EXPECT_EQ(sounds, std::vector<int>{static_cast<int>(SFX::wrong)});
  EXPECT_EQ(hintSteps, std::vector<int>{empty->id});
  Frames(5);
  EXPECT_NE(empty->xMarkObj->transform().localScale().x, rest);  // it shakes...
  Frames(40);
  EXPECT_FLOAT_EQ(empty->xMarkObj->transform().localScale().x, rest);  // ...and settles
  EXPECT_FALSE(gm->isMoving());
}

TEST_F(RouteScenario, NoWayLeftTellsThePlayerUnlessATeleporterCarriesThem) {
  Route("ThreeStops");
  Platform* start = At("/ThreeStops/Platforms/Start");
  Platform* nearP = At("/ThreeStops/Platforms/Near");
  nearP->GetGroup()->isDead = true;  // Near is empty and used up...
  nearP->travelCount = 0;
  Platforms()->canMove = false;
  Platforms()->RecheckHero();  // ...so the heroes on Start have nowhere to go
  EXPECT_TRUE(Platforms()->canMove);
  EXPECT_FALSE(ArrowShown(start, 0));
  Seconds(0.5f);
  EXPECT_EQ(messages, std::vector<std::string>{"/Common/GameText7"});

  messages.clear();
  Platforms()->ignoreLose = true;
  Platforms()->RecheckHero();
  Seconds(0.5f);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(Platforms()->ignoreLose);
}

TEST_F(RouteScenario, TapsWaitWhileADialogShows) {
  Route("ThreeStops");
  Platform* start = At("/ThreeStops/Platforms/Start");
  Platform* nearP = At("/ThreeStops/Platforms/Near");
  auto* dialog = scene.CreateObject("Message")->AddComponent<MessagePanel>();
  dialog->isShowing = true;
  TapArrow(start, 0);
  TapPlatform(nearP);
  EXPECT_FALSE(gm->isMoving());
  EXPECT_TRUE(hintSteps.empty());
  EXPECT_TRUE(ArrowShown(start, 0));

  dialog->isShowing = false;
  TapPlatform(nearP);
  EXPECT_TRUE(gm->isMoving());
  EXPECT_EQ(hintSteps, std::vector<int>{nearP->id});
}

TEST_F(RouteScenario, BossDuelTakesBothSidesOfThePlatformBeforeTheFight) {
  levelKind.isBossLevel = true;
  Route("BossDuel");
  Platform* start = At("/BossDuel/Platforms/Start");
  Platform* lair = At("/BossDuel/Platforms/Lair");
  CharacterGroup* heroes = Group("/BossDuel/Heroes");
  CharacterGroup* boss = Group("/BossDuel/Boss");
  ASSERT_TRUE(boss->LeaderIsBoss());
  EXPECT_TRUE(lair->flag->IsShown());  // a boss holds it
  EXPECT_FALSE(lair->flag->ShowsAlly());

  TapArrow(start, 0);
  EXPECT_TRUE(gm->isFinal);
  // The lair lies left of the heroes: the boss takes the left spot, the heroes the right one;
  // the fight waits until both leaders have met in the middle.
  const tk::Vec2 right = lair->GetPos() + tk::Vec2{1, 0}, left = lair->GetPos() + tk::Vec2{-1, 0};
  float heroesToRight = 99, bossToLeft = 99;
  ASSERT_TRUE(PlayUntil([&] {
    heroesToRight = std::min(heroesToRight, (heroes->LeaderPosition() - right).Length());
    bossToLeft = std::min(bossToLeft, (boss->LeaderPosition() - left).Length());
    return !gm->isFinal;
  }, 10));
  EXPECT_LT(heroesToRight, 0.05f);
  EXPECT_LT(bossToLeft, 0.05f);
  EXPECT_EQ(heroes->bossGroup.get(), boss);
  EXPECT_EQ(boss->GetLeader()->Facing(), 1);
  EXPECT_EQ(heroes->GetLeader()->Facing(), -1);
  EXPECT_LE((heroes->LeaderPosition() - boss->LeaderPosition()).Length(), 0.5f);
  EXPECT_TRUE(outcomes.empty());
  ASSERT_TRUE(PlayUntil([&] { return !outcomes.empty(); }, 8));
  EXPECT_EQ(outcomes, std::vector<std::string>{"win"});
  EXPECT_EQ(heroes->amount, 18);
}
