// Badges: the prefixes of captives and dragons, the change texts, the pop-up's hold after a
// second change, the pulse, and the sorting orders on castle levels.
#include "mechanics/castles/CastleLevelKind.h"
#include "CrowdScene.h"

using Badges = CrowdScene;

TEST_F(Badges, NumbersCarryTheirKindsPrefix) {
  Registry();
  CharacterGroup* captives = Crowd("CaptiveGroup", {0, 0}, 5);
  CharacterGroup* dragon = Crowd("DragonGroup", {1, 0}, 12);
  CharacterGroup* enemies = Crowd("EnemyGroup", {2, 0}, 7);
  CharacterGroup* heroes = Crowd("HeroGroup", {-1, 0}, 3);
  Settle();
  EXPECT_EQ(Badge(captives), "+5");
  EXPECT_EQ(Badge(dragon), "-12");
  EXPECT_EQ(Badge(enemies), "7");
  // 3 - 5 = -2, and the badge shows it without a frame being run. This minus is the number's own
  // sign, unlike the dragon's, which is put before a positive 12.
  heroes->AddHero(-5, 0);  // poison can drive a crowd below zero
  EXPECT_EQ(Badge(heroes), "-2");
  EXPECT_EQ(heroes->numberInfo->current, -2);
}

// A multiplier other than zero takes the place of the amount: 24 with 3 reads X3. The X appears
// with a positive change only, so -2 with 2 reads a bare 2. Without a multiplier, gains get a plus
// and zero gets no sign.
TEST_F(Badges, ChangeTexts) {
  struct Case { int damage, multiply; const char* text; };
  const Case cases[] = {{8, 0, "+8"}, {-3, 0, "-3"}, {24, 3, "X3"}, {-4, 0, "-4"}, {0, 0, "0"}, {-2, 2, "2"}};
  for (const Case& c : cases) EXPECT_EQ(DamagePopUpText::TextFor(c.damage, c.multiply), c.text) << c.damage << " x" << c.multiply;
}

// The changes come at 0 s and 0.5 s. At 1.4 s the first hold would be over, but the second has run
// for only 0.9 s; by 2.5 s the pop-up is off and its text empty.
TEST_F(Badges, APopUpHoldsOneSecondAfterTheLastChangeThenClears) {
  Registry();
  CharacterGroup* heroes = Crowd("HeroGroup", {0, 0}, 10);
  Settle();
  DamagePopUpText* popUp = heroes->numberInfo->damagePopUp.get();
  ASSERT_FALSE(popUp->gameObject()->activeSelf());
  heroes->AddHero(8, 0);
  EXPECT_TRUE(popUp->gameObject()->activeSelf());
  Seconds(0.5f);
  heroes->OnExplode(3);
  EXPECT_EQ(popUp->text->text, "-3");
  Seconds(0.9f);
  EXPECT_TRUE(popUp->gameObject()->activeSelf()) << "the hold restarted at the second change";
  EXPECT_NEAR(popUp->transform().localScale().x, 1, 0.05f);
  Seconds(1.1f);
  EXPECT_FALSE(popUp->gameObject()->activeSelf());
  EXPECT_EQ(popUp->text->text, "");
}

TEST_F(Badges, PulseEndsSlightlyShrunk) {
  Registry();
  CharacterGroup* heroes = Crowd("HeroGroup", {0, 0}, 10);
  Settle();
  heroes->AddHero(1, 0);
  Frames(60);
  // After one second the pulse rests at 15/16 of full size, not back at 1.
  EXPECT_NEAR(heroes->numberInfo->numberText->transform().localScale().x, 0.9375f, 1e-4);
}

TEST_F(Badges, SortingOrdersAndPlacesByKindOfLevel) {
  struct Case { const LevelKind* map; const char* kind; int back; tk::Vec2 offset; };
  const Case cases[] = {
      {&CastleLevelKind::Get(), "HeroGroup", 484, {1, 0.6f}},
      {&CastleLevelKind::Get(), "EnemyGroup", 482, {1, 0.6f}},
      {&PinLevelKind::Get(), "HeroGroup", 84, {0.45f, 0.75f}},
      {&PinLevelKind::Get(), "BossGroup", 82, {0.6f, 1}},
  };
  Registry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The kind of level is set before the crowd is created, so its badge starts up under the right
    // one.
    mapKind = c.map;
    CharacterGroup* g = Crowd(c.kind, {0, 0}, 5);
    Settle();
    NumberInfo* badge = g->numberInfo.get();
    EXPECT_EQ(badge->sr->sortingOrder, c.back);
    // Texts sit one above their own background, so an enemy's text at 483 still lies under a
    // hero's background at 484.
    EXPECT_EQ(badge->numberText->sortingOrder, c.back + 1);
    EXPECT_EQ(badge->damagePopUp->text->sortingOrder, c.back + 1);
    EXPECT_NEAR(badge->offset.x, c.offset.x, 1e-5);
    EXPECT_NEAR(badge->offset.y, c.offset.y, 1e-5);
    if (std::string(c.kind) == "BossGroup") {
      EXPECT_EQ(badge->sr->sprite, "art/badges/boss.svg");
    }
    tk::Component::Destroy(g->gameObject());
    Frames(1);
  }
}

TEST_F(Badges, PickupsSwitchTheirBadgeOff) {
  auto* o = scene.CreateObject("Badge");
  auto* badge = o->AddComponent<NumberInfo>();
  // A null crowd switches the badge's object off at once.
  badge->Register(nullptr);
  EXPECT_FALSE(o->activeSelf());
}
