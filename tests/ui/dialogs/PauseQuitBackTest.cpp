// The pause menu's buttons and the frozen game, the quit confirmation, the back key closing the
// top dialog, and double presses acting once; every dialog screen initialises without errors.
#include <gtest/gtest.h>

#include "platform/app/AppInfo.h"
#include "platform/core/Scene.h"
#include "tests/ui/dialogs/DialogTestScene.h"
#include "ui/MessagePanel.h"
#include "ui/PausePanel.h"
#include "ui/QuitPanel.h"
#include "ui/SettingPanel.h"
#include "ui/framework/BackButtonController.h"
#include "ui/framework/PanelManager.h"

namespace {

TEST_F(DialogTestScene, EveryDialogScreenBindsItsElements) {
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(PanelManager::Instance->PanelCount(), int(std::size(kScreens)));
  for (int i = 0; i < PanelManager::Instance->PanelCount(); ++i) {
    Panel* p = PanelManager::Instance->GetPanel(i);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->initialised());
    EXPECT_FALSE(p->gameObject()->activeSelf()) << p->gameObject()->name << " starts open";
  }
}

TEST_F(DialogTestScene, PauseFreezesTheGameAndResumeThawsIt) {
  Play(6);
  PausePanel::Instance->SetUp();
  EXPECT_EQ(PausePanel::Instance->levelText->text, "Chapter 2-Level 6");
  EXPECT_EQ(scene->time().timeScale, 0);
  Frames(20);
  EXPECT_EQ(PausePanel::Instance->ani->GetCurrentState(), "Shown");  // its animation runs on real time
  Click("PausePanel", "Box/Resume");
  EXPECT_EQ(scene->time().timeScale, 1);
  Frames(30);
  EXPECT_FALSE(Active("PausePanel"));
}

TEST_F(DialogTestScene, PauseRetryReplaysTheLevel) {
  Play(6);
  PausePanel::Instance->SetUp();
  Click("PausePanel", "Box/Retry");
  Click("PausePanel", "Box/Retry");  // a double press retries once
  Frames(2);
  EXPECT_EQ(gc->currentLevel, 6);
  ASSERT_TRUE(Map());
  EXPECT_TRUE(Map()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(gc->isLevelDone);
  EXPECT_EQ(scene->time().timeScale, 1);
  EXPECT_EQ(closeSounds, 1);
}

TEST_F(DialogTestScene, PauseHomeAndLevelMenuLeaveTheLevel) {
  for (const char* button : {"Box/Levels", "Box/Home"}) {
    Play(6);
    PausePanel::Instance->SetUp();
    Click("PausePanel", button);
    Frames(2);
    EXPECT_EQ(Map(), nullptr) << button;
    EXPECT_FALSE(gc->isLevelDone);
    EXPECT_EQ(scene->time().timeScale, 1);
    Frames(30);
  }
}

TEST_F(DialogTestScene, PauseSettingsOpenOverTheStillFrozenMenu) {
  Play(6);
  PausePanel::Instance->SetUp();
  Frames(1);
  Click("PausePanel", "Box/Settings");
  EXPECT_TRUE(Active("SettingPanel"));
  EXPECT_TRUE(PausePanel::Instance->IsOpen());
  EXPECT_EQ(scene->time().timeScale, 0);
  // Above the menu, where the player sees and presses it.
  EXPECT_GT(SettingPanel::Instance->gameObject()->SiblingIndex(), PausePanel::Instance->gameObject()->SiblingIndex());
  Click("SettingPanel", "Box/Close");
  Frames(30);
  EXPECT_FALSE(Active("SettingPanel"));
  EXPECT_TRUE(PausePanel::Instance->IsOpen());  // back to the menu
  EXPECT_EQ(scene->time().timeScale, 0);
  Click("PausePanel", "Box/Resume");
  EXPECT_EQ(scene->time().timeScale, 1);
}

TEST_F(DialogTestScene, QuitAsksTheLoopToEndAndNoJustCloses) {
  QuitPanel::Instance->SetUp();
  Click("QuitPanel", "Box/No");
  Frames(30);
  EXPECT_FALSE(Active("QuitPanel"));
  EXPECT_FALSE(tk::AppInfo::QuitRequested());
  QuitPanel::Instance->SetUp();
  Frames(1);
  Click("QuitPanel", "Box/Yes");
  EXPECT_TRUE(tk::AppInfo::QuitRequested());
}

TEST_F(DialogTestScene, BackKeyClosesTheTopDialogFirst) {
  MessagePanel::Instance->SetUp("First", "MESSAGE", false);
  QuitPanel::Instance->SetUp();
  Frames(30);
  Back();  // within 1 s of opening: ignored
  EXPECT_TRUE(QuitPanel::Instance->IsOpen());
  Frames(40);
  Back();
  EXPECT_FALSE(QuitPanel::Instance->IsOpen());
  EXPECT_TRUE(MessagePanel::Instance->IsOpen());
  Back();  // within 0.5 s of the last press: ignored
  EXPECT_TRUE(MessagePanel::Instance->IsOpen());
  Frames(40);
  Back();
  Frames(30);
  EXPECT_FALSE(Active("MessagePanel"));
  EXPECT_FALSE(Active("QuitPanel"));
  EXPECT_FALSE(tk::AppInfo::QuitRequested());
}

TEST_F(DialogTestScene, DoublePressesActOnce) {
  // Closing twice plays one close sound; a switch pressed while closing does not flip.
  SettingPanel::Instance->SetUp();
  Frames(1);
  Click("SettingPanel", "Box/Close");
  Click("SettingPanel", "Box/Close");
  Click("SettingPanel", "Box/Switches/Music");
  EXPECT_EQ(closeSounds, 1);
  EXPECT_FALSE(store->HasKey("MusicOn"));
  Frames(30);
  // Opening twice pushes once and plays one open sound.
  const int opened = openSounds;
  QuitPanel::Instance->SetUp();
  QuitPanel::Instance->SetUp();
  EXPECT_EQ(openSounds, opened + 1);
  EXPECT_EQ(BackButtonController::Instance->StackSize(), 1);
}

}  // namespace
