// The rating request with its stored answer and the store page, the IQ rewind count-down on the
// manual clock, the message title rule, and the notices that open from the flow and services.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/AppInfo.h"
#include "services/MasterControl.h"
#include "tests/ui/dialogs/DialogTestScene.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/LevelRewindPanel.h"
#include "ui/MessagePanel.h"
#include "ui/NewGamePanel.h"
#include "ui/RatePanel.h"
#include "ui/SmallNoticePanel.h"
#include "ui/UINoInternetPanel.h"
#include "ui/framework/BackButtonController.h"

namespace {

// The star index counts from 0 while the buttons and currentStar count from 1, so star 2 presses
// "Star3" and expects currentStar 3.
struct RateCase {
  int star;  // the star button pressed, 0..4
  bool opensStore;
};

// Runs on the full dialog scene and takes the pressed star as its parameter, so each case gets its
// own scene.
class Rating : public DialogTestScene, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Rating, RateStoresTheAnswerAndOnlyFiveStarsOpenTheStore) {
  tk::GameObject* services = scene->CreateObject("Services");
  services->AddComponent<MasterControl>();
  Frames(1);
  Play(10);
  gc->FinishLevel();
  // The request stands between the two levels: currentLevel stays at 10 until both the rating and
  // the message after it are closed.
  gc->NextLevel();  // after Block level 10: the rating request, then level 11
  Frames(2);
  ASSERT_TRUE(Active("RatePanel"));
  auto* rateBtn = Element("RatePanel", "Box/Rate/RateButton")->GetComponent<tk::Button>();
  EXPECT_FALSE(rateBtn->interactable);
  Click("RatePanel", "Box/Rate/Stars/Star" + std::to_string(GetParam().star + 1));
  EXPECT_TRUE(rateBtn->interactable);
  EXPECT_EQ(RatePanel::Instance->currentStar, GetParam().star + 1);
  EXPECT_TRUE(Element("RatePanel", "Box/Rate/Hand2")->activeSelf());
  for (int i = 0; i < 5; ++i) {
    const std::string sprite = Element("RatePanel", "Box/Rate/Stars/Star" + std::to_string(i + 1))
                                   ->GetComponent<tk::Image>()->sprite;
    // Compares both ways: with star 2, the first three images must show the active sprite and the
    // last two must not.
    EXPECT_EQ(sprite == RatePanel::Instance->starActiveSprite, i <= GetParam().star) << "star " << i + 1;
  }
  Click("RatePanel", "Box/Rate/RateButton");
  Click("RatePanel", "Box/Rate/RateButton");  // a double press rates once
  EXPECT_EQ(store->GetInt("Rate", 0), 1);
  // The count also covers the second press, since a page opened twice would give 2.
  EXPECT_EQ(tk::AppInfo::OpenedURLs().size(), GetParam().opensStore ? 1u : 0u);
  Frames(30);
  EXPECT_FALSE(Active("RatePanel"));
  // The thank-you message holds the next level until it is closed.
  ASSERT_TRUE(Active("MessagePanel"));
  EXPECT_EQ(gc->currentLevel, 10);
  Click("MessagePanel", "Box/Ok");
  Frames(30);
  EXPECT_EQ(gc->currentLevel, 11);
  // One close sound for the rating dialog and one for the message; the second press of the rate
  // button adds none.
  EXPECT_EQ(closeSounds, 2);
}

INSTANTIATE_TEST_SUITE_P(Stars, Rating, ::testing::Values(RateCase{2, false}, RateCase{4, true}, RateCase{0, false}));

TEST_F(DialogTestScene, LaterLeavesTheRatingUnstored) {
  RatePanel::Instance->SetUp();
  Frames(1);
  Click("RatePanel", "Box/Rate/Later");
  Frames(30);
  EXPECT_FALSE(Active("RatePanel"));
  // Asks for the key itself, because GetInt with a default of 0 would read the same for a missing
  // answer and a stored 0.
  EXPECT_FALSE(store->HasKey("Rate"));
}

// The dialog shows a level's place within its ten, so 17 appears as 7 and 12 as 2, which makes six
// numbers with both ends included.
TEST_F(DialogTestScene, RewindFromSeventeenToTwelveCountsSevenDownToTwoBouncesAndCloses) {
  LevelRewindPanel* rewind = LevelRewindPanel::Instance;
  tk::Text* number = rewind->levelText.get();
  ASSERT_TRUE(number);
  const float start = number->fontSize;
  rewind->SetUp(17, 12);
  // The first number is taken before any frame has run, since SetUp has already written it.
  std::vector<std::string> shown{number->text};
  float smallest = start, largest = 0;
  int frames = 0;
  // The limit of 600 frames, 10 s of game time, makes a dialog that never closes fail the checks
  // below and not hang the run.
  while (rewind->IsShowing() && frames < 60 * 10) {
    Frames(1);
    ++frames;
    if (number->text != shown.back()) shown.push_back(number->text);
    smallest = std::min(smallest, number->fontSize);
    largest = std::max(largest, number->fontSize);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"7", "6", "5", "4", "3", "2"}));
  EXPECT_FALSE(Active("LevelRewindPanel"));
  // Steps of 0.8, 0.7 ... 0.3 s shrinking 28 a second: 92.4 points in all before the bounce.
  EXPECT_NEAR(smallest, start - 28 * 3.3f, 1.0f);
  EXPECT_GT(largest, start - 28 * 3.3f + 20);  // the bounce
  EXPECT_FLOAT_EQ(number->fontSize, start);     // settled back
  // 3.3 s of steps, 19 bounce frames, the settling, 1 s, the close animation.
  EXPECT_GT(frames, int(4.3f * 60));
  // The two bounds are about 258 and 390 frames. The lower one is the 3.3 s of steps plus the 1 s
  // wait; the upper one leaves some 2.2 s for the bounce, the settling and the close animation.
  EXPECT_LT(frames, int(6.5f * 60));
}

TEST_F(DialogTestScene, AnIqLossRewindsThroughTheCountDownThenSetsUpTheEarlierLevel) {
  PrefInfo::SetTotalUnlockedLevel(17, GameMode::IQ);
  Play(11, GameMode::IQ);
  gc->GameOver();
  Seconds(1.2f);
  ASSERT_TRUE(Active("LevelRewindPanel"));
  EXPECT_EQ(LevelRewindPanel::Instance->levelText->text, "1");  // level 11 is the first of its ten
  Seconds(4.0f);
  EXPECT_FALSE(Active("LevelRewindPanel"));
  EXPECT_EQ(gc->currentLevel, 12);
}

// The title passed to SetUp and the title the dialog should then display.
struct TitleCase {
  const char* given;
  const char* shown;
};

class MessageTitle : public DialogTestScene, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(MessageTitle, MessageTitleIsLocalizedOnlyForMessage) {
  // Starts from true so that both changes can be seen: false while the message is open, true again
  // once it has closed.
  gc->canDrawPin = true;
  MessagePanel::Instance->SetUp("Hello", GetParam().given, false);
  EXPECT_EQ(MessagePanel::Instance->titleText->text, GetParam().shown);
  EXPECT_EQ(MessagePanel::Instance->messageText->text, "Hello");
  EXPECT_FALSE(gc->canDrawPin);
  Click("MessagePanel", "Box/Ok");
  Frames(30);
  EXPECT_TRUE(gc->canDrawPin);
}

// Only the exact capitals "MESSAGE" are looked up in the texts. The lower-case "message" comes out
// unchanged, so the comparison is case-sensitive.
INSTANTIATE_TEST_SUITE_P(Titles, MessageTitle,
                         ::testing::Values(TitleCase{"MESSAGE", "Message"}, TitleCase{"Oops", "Oops"},
                                           TitleCase{"message", "message"}));

TEST_F(DialogTestScene, NoConnectionOpensFromTheServicesAndBlocksTheLevel) {
  // Stops the test when the hook is unset, because the steps below call it.
  ASSERT_TRUE(MasterControl::showNoInternet);
  gc->canDrawPin = true;
  MasterControl::showNoInternet();
  EXPECT_TRUE(Active("UINoInternetPanel"));
  EXPECT_FALSE(gc->canDrawPin);
  Click("UINoInternetPanel", "Box/Ok");
  Frames(30);
  EXPECT_FALSE(Active("UINoInternetPanel"));
  EXPECT_TRUE(gc->canDrawPin);
}

TEST_F(DialogTestScene, PlayingPastTheLastLevelShowsTheEndNotice) {
  scene->CreateObject("Root")->AddComponent<Controller>();
  Frames(1);
  // Level 999 lies past the end of the levels, so the notice opens where a level would otherwise
  // start.
  Controller::Instance->PlayChallenge(999, GameMode::Block);
  EXPECT_TRUE(Active("FinishEndlessPanel"));
  EXPECT_TRUE(FinishEndlessPanel::Instance->IsShowing());
}

TEST_F(DialogTestScene, NewGameSkipAndBackKeyWaitTwoSeconds) {
  NewGamePanel::Instance->SetUp();
  EXPECT_FALSE(Element("NewGamePanel", "Box/Skip")->activeSelf());
  // 90 frames are 1.5 s, too early for the back key. The frame of that press and the 40 after it
  // bring the total to 131, about 2.2 s, when Skip has appeared.
  Frames(90);
  Back();
  EXPECT_TRUE(Active("NewGamePanel")) << "the back key works before 2 s";
  Frames(40);
  EXPECT_TRUE(Element("NewGamePanel", "Box/Skip")->activeSelf());
  // The package name has to be stored before Play is pressed; it comes back as the id at the end
  // of the store address.
  store->SetString("NewGame", "com.tollkeep.game");
  tk::GameObject* services = scene->CreateObject("Services");
  services->AddComponent<MasterControl>();
  Frames(1);
  Click("NewGamePanel", "Box/Play");
  ASSERT_EQ(tk::AppInfo::OpenedURLs().size(), 1u);
  EXPECT_EQ(tk::AppInfo::OpenedURLs()[0], "https://play.google.com/store/apps/details?id=com.tollkeep.game");
  Back();
  Frames(30);
  EXPECT_FALSE(Active("NewGamePanel"));
}

TEST_F(DialogTestScene, SmallNoticeStaysOffTheBackStackAndClosesItself) {
  SmallNoticePanel::Instance->SetUp("Ten wins!", "art/ui/dialogs/trophy.svg");
  EXPECT_EQ(SmallNoticePanel::Instance->text->text, "Ten wins!");
  EXPECT_EQ(BackButtonController::Instance->StackSize(), 0);
  // Four seconds pass without a click or a key, so the notice has to go by its own timing.
  Frames(60 * 4);
  EXPECT_FALSE(Active("SmallNoticePanel"));
}

}  // namespace
