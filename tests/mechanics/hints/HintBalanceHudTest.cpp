// The heads-up panel's hint count with a hint manager in the scene: the button spends through
// the manager, and a balance change elsewhere refreshes the shown counter.
#include "mechanics/hints/HintManager.h"
#include "tests/ui/hud/HudFixture.h"

using hudtest::HudFixture;
using HintBalanceHud = HudFixture;

TEST_F(HintBalanceHud, ButtonSpendsThroughTheManagerAndGiftsRefreshTheCounter) {
  PrefInfo::SetHint(2);
  auto* hints = scene->CreateObject("HintManager")->AddComponent<HintManager>();
  OnLevel(4, GameMode::Dungeon);
  hud->SetUp(4, GameMode::Dungeon);
  EXPECT_EQ(hud->totalHintText->text, "2");
  hud->ShowHint();
  hud->ShowHint();  // unlocked now: free
  EXPECT_EQ(hints->GetTotalHint(), 1);
  EXPECT_EQ(PrefInfo::GetHint(), 1);
  EXPECT_EQ(hud->totalHintText->text, "1");

  hints->AddHint(-1);  // e.g. spent elsewhere: the shown badge follows
  EXPECT_EQ(hud->totalHintText->text, "0");
  EXPECT_TRUE(hud->adHintObj->activeSelf());
  hints->AddHint(3);
  EXPECT_EQ(hud->totalHintText->text, "3");
  EXPECT_TRUE(hud->amountHintObj->activeSelf());
  EXPECT_EQ(PrefInfo::GetHint(), 3);
}
