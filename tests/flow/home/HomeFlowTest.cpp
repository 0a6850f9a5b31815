// The start of the game through the loader to the home screen, the play button, the mode
// buttons' texts and locks, and the level panels opened from the home screen.
#include <gtest/gtest.h>

#include "flow/LevelManager.h"

#include "flow/Controller.h"
#include "flow/GameController.h"
#include "flow/GameLoader.h"
#include "ui/home/Home.h"
#include "meta/selection/LevelChallengePanel.h"
#include "meta/selection/ModeButton.h"
#include "meta/selection/RandomLevelPanel.h"
#include "meta/selection/SelectLevelPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "state/PrefInfo.h"
#include "tests/platform/runtime/RunHelpers.h"

namespace {
bool HomeShown() { return Home::Instance && Home::Instance->gameObject()->activeInHierarchy(); }
bool RunUntil(tk::Runtime& rt, const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    rt.AdvanceFrame();
  }
  return done();
}
ModeButton* Mode(const char* name) {
  tk::GameObject* o = tk::Scene::Current()->Find(std::string("/Main/UI/Home/ModePanel/") + name);
  return o ? o->GetComponent<ModeButton>() : nullptr;
}
}  // namespace

TEST(HomeFlow, LoaderLeadsToTheHomeScreenAndPlayStartsBlockLevelOne) {
  tktest::HeadlessRun rt("home");
  ASSERT_TRUE(rt) << rt.error();
  auto loader = tk::SceneLoader::Load("scenes/Loader");
  ASSERT_TRUE(loader) << loader.error().ToString();
  rt->scene().Adopt(std::move(*loader));
  rt->AdvanceFrame();
  GameLoader* gl = rt->scene().FindFirst<GameLoader>();
  ASSERT_NE(gl, nullptr);
  // The bar moves through the staged loading before the main scene is there.
  ASSERT_TRUE(RunUntil(*rt, [&] { return gl->progress > 0 && gl->progress < 1; }, 60));
  ASSERT_TRUE(RunUntil(*rt, HomeShown, 60 * 10)) << "the home screen never opened";
  EXPECT_EQ(rt->scene().Find("/Loader"), nullptr);
  ASSERT_NE(Controller::Instance, nullptr);
  ASSERT_NE(SelectLevelPanel::Instance, nullptr);
  ASSERT_NE(LevelChallengePanel::Instance, nullptr);
  Home& home = *Home::Instance;
  // The count is the Block levels shipped, not a number written in the scene.
  const int blockLevels = LevelManager::CountShippedLevels(GameMode::Block);
  EXPECT_EQ(LevelManager::Instance->GetTotalLevel(GameMode::Block), blockLevels);
  EXPECT_EQ(home.levelText->text, "Level 1 / " + std::to_string(blockLevels));
  EXPECT_FALSE(home.modePanel->activeSelf());

  // Play starts Block level 1: the level controller sets it up and its map is loaded and shown.
  home.PlayNow();
  EXPECT_TRUE(home.isStarted);
  home.PlayNow();  // a second press while the level starts does nothing
  ASSERT_TRUE(RunUntil(*rt, [&] { return LevelManager::Instance && LevelManager::Instance->selectedLevelMap; }, 120));
  for (int i = 0; i < 30; ++i) rt->AdvanceFrame();
  EXPECT_EQ(GameController::Instance->currentLevel, 1);
  EXPECT_EQ(GameController::Instance->currentMode, GameMode::Block);
  EXPECT_EQ(LevelManager::Instance->currentLevel, 1);
  EXPECT_TRUE(LevelManager::Instance->selectedLevelMap->gameObject()->activeInHierarchy());

  // Back home with 13 Block levels to play: the mode entries show, Dungeon has 5 open levels.
  PrefInfo::SetTotalUnlockedLevel(13, GameMode::Block);
  Controller::Instance->SetUpHome();
  rt->AdvanceFrame();
  ASSERT_TRUE(home.modePanel->activeInHierarchy());
  ASSERT_NE(Mode("Dungeon"), nullptr);
  EXPECT_TRUE(Mode("Dungeon")->canSelect);
  EXPECT_EQ(Mode("Dungeon")->text->text, "00/05");
  EXPECT_TRUE(Mode("Dungeon")->notiObj->activeSelf());
  EXPECT_FALSE(Mode("Dig")->canSelect);
  EXPECT_EQ(Mode("Dig")->text->text, "Coming soon");  // no Dig level ships
  EXPECT_FALSE(Mode("Dig")->notiObj->activeSelf());

  // The Dungeon grid opens on the page of its level to play (a saved level past the shipped
  // Dungeon levels: the last page); the home screen is busy.
  PrefInfo::SetTotalUnlockedLevel(100, GameMode::Block);
  PrefInfo::SetTotalUnlockedLevel(LevelManager::CountShippedLevels(GameMode::Dungeon) + 5, GameMode::Dungeon);
  Mode("Dungeon")->Select();
  EXPECT_TRUE(home.isStarted);
  EXPECT_EQ(LevelChallengePanel::Instance->grid->current, (LevelManager::CountShippedLevels(GameMode::Dungeon) - 1) / 12);
  EXPECT_TRUE(LevelChallengePanel::Instance->isUnlocked);
  LevelChallengePanel::Instance->Close();
  EXPECT_FALSE(home.isStarted);
  EXPECT_FALSE(home.isQuitActive);

  // The normal grid opens on the page of the level to play (at most the last page).
  PrefInfo::SetTotalUnlockedLevel(25, GameMode::Block);
  SelectLevelPanel::Instance->SetUp();
  EXPECT_EQ(SelectLevelPanel::Instance->grid->current, (std::min(25, blockLevels) - 1) / 12);
  SelectLevelPanel::Instance->SetUp();  // ignored while open (home busy)
  EXPECT_TRUE(SelectLevelPanel::Instance->gameObject()->activeSelf());
  SelectLevelPanel::Instance->Close();
}

TEST(HomeFlow, RandomLevelsComeFromThirtyUp) {
  for (int i = 0; i < 200; ++i) {
    const int level = RandomLevelPanel::PickLevel(40);
    ASSERT_GE(level, 30);
    ASSERT_LE(level, 39);
  }
}

TEST(HomeFlow, ModeButtonTexts) {
  EXPECT_EQ(ModeButton::ProgressText(3, 5), "03/05");
  EXPECT_EQ(ModeButton::ProgressText(12, 40), "12/40");
  EXPECT_EQ(GameLoader::LoadingLine("LOADING", 0), "LOADING");
  EXPECT_EQ(GameLoader::LoadingLine("LOADING", 3), "LOADING...");
  EXPECT_EQ(GameLoader::LoadingLine("LOADING", 5), "LOADING.");
  EXPECT_EQ(GameLoader::LoadingLine("LOADING", 6), "LOADING");
}
