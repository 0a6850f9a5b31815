/*
 * Opens the grid of Block levels and starts the one that is pressed. The flow's signal leads to
 * SetUp, which claims the home screen, shows the panel and fills the grid from the player's
 * progress. Close gives the home screen back, so each successful SetUp needs a Close before a menu
 * can claim it again.
 */
#include "meta/selection/SelectLevelPanel.h"

#include "flow/FlowScreens.h"

#include <algorithm>

#include "flow/Controller.h"
#include "ui/home/Home.h"
#include "meta/selection/SelectionFlags.h"
#include "ui/framework/ScreenBinding.h"
#include "services/AnalyticsManager.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(SelectLevelPanel) {
  t.Field("grid", &SelectLevelPanel::grid);
  t.Op("SetUp", &SelectLevelPanel::SetUp).Op("OnSelected", &SelectLevelPanel::OnSelected);
  t.Op("Next", &SelectLevelPanel::Next).Op("Previous", &SelectLevelPanel::Previous);
}

tk::Status SelectLevelPanel::PostInit() {
  Instance = this;
  AnswerFlow();
  return ScreenBinding::Bind(*gameObject(), grid, "Grid", "screens/SelectLevelPanel");
}

void SelectLevelPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SelectLevelPanel::SetUp() {
  if (!SelectionFlags::TakeHome()) return;
  const int count = Controller::GetTotalLevel(GameMode::Block);
  // Capped at the number of levels, so the grid is not asked for a page behind the last level.
  const int reached = std::min(Controller::NextLevelToPlay(GameMode::Block), count);
  const bool allOpen = Controller::Instance && Controller::Instance->isTest;
  Show();  // first: the scroll area settles on the page only while it is enabled
  // Levels count from 1 and pages from 0. With 12 levels a page, level 12 gives 11 / 12 = page 0
  // and level 13 gives page 1.
  if (grid) grid->SetUp(GameMode::Block, count, reached, allOpen, std::max(0, reached - 1) / grid->levelPerPage);
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent("PANEL_SelectLevel_Open");
}

void SelectLevelPanel::Close() {
  Panel::Close();
  SelectionFlags::ReleaseHome();
}

void SelectLevelPanel::OnSelected(int k) {
  // Lives never run out (PrefInfo::IsUnlimited), so no heart check stands before the start.
  Close();
  if (Controller::Instance) Controller::Instance->PlayChallenge(k + 1, GameMode::Block);
}

void SelectLevelPanel::AnswerFlow() {
  flowAnswers_[0] = FlowScreens::levelGridOpened.Connect([this](GameMode mode) {
    if (Instance == this && mode == GameMode::Block) SetUp();
  });
}
