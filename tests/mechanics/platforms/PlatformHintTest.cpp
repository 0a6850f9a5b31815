// The hint bubble of a platform on the hint's way: numbers pop up in turn, a platform visited
// twice shows its first number, changes to the second on the first arrival, hides on the next.
#include "RouteScene.h"

using PlatformHintTest = RouteScene;

TEST_F(PlatformHintTest, BubbleShowsChangesAndHides) {
  Route("ThreeStops");
  Platform* p = At("/ThreeStops/Platforms/Near");
  ASSERT_TRUE(p->hintObj && p->hintText);
  EXPECT_FALSE(p->hintObj->activeSelf());

  p->SetHint(2);
  p->SetHint(4);  // waits behind the shown number
  Seconds(0.5f);
  EXPECT_FALSE(p->hintObj->activeSelf());  // step 2 pops up after 0.6 s
  Seconds(0.2f);
  ASSERT_TRUE(p->hintObj->activeSelf());
  EXPECT_EQ(p->hintText->text, "2");
  EXPECT_EQ(p->queueHintIndex, 4);

  p->CheckHint();
  EXPECT_EQ(p->hintText->text, "4");
  EXPECT_EQ(p->currentHintIndex, 4);
  EXPECT_EQ(p->queueHintIndex, -1);
  Seconds(0.5f);
  EXPECT_TRUE(p->hintObj->activeSelf());

  p->CheckHint();
  Seconds(0.5f);
  EXPECT_FALSE(p->hintObj->activeSelf());
}
