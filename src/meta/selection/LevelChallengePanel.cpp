/*
 * Decides between a mode's level grid and its lock notice, and starts the level that is picked.
 * SetUp first claims the home screen through SelectionFlags, then reads the mode's counts from
 * Controller and either fills the grid or writes the lock texts. A press on a cell comes back
 * through OnSelected, which closes the panel before asking Controller to play. Close gives the
 * home claim back, so leaving by another route would keep home taken.
 */
#include "meta/selection/LevelChallengePanel.h"

#include "flow/FlowScreens.h"

#include <algorithm>

#include "flow/Controller.h"
#include "flow/MenuText.h"
#include "meta/selection/SelectionFlags.h"
#include "ui/framework/ScreenBinding.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(LevelChallengePanel) {
  t.Field("grid", &LevelChallengePanel::grid).Field("currentMode", &LevelChallengePanel::currentMode);
  t.Field("isUnlocked", &LevelChallengePanel::isUnlocked).Field("modeNameText", &LevelChallengePanel::modeNameText);
  t.Field("lockText", &LevelChallengePanel::lockText).Field("normalLevelText", &LevelChallengePanel::normalLevelText);
  t.Field("unlockObj", &LevelChallengePanel::unlockObj).Field("lockObj", &LevelChallengePanel::lockObj);
  t.Field("modeSprites", &LevelChallengePanel::modeSprites);
  t.Field("modeDisableSprites", &LevelChallengePanel::modeDisableSprites);
  t.Field("modePreviewImg", &LevelChallengePanel::modePreviewImg);
  t.Op("SetUp", &LevelChallengePanel::SetUp).Op("OnSelected", &LevelChallengePanel::OnSelected);
  t.Op("PlayNormalLevel", &LevelChallengePanel::PlayNormalLevel);
  t.Op("Next", &LevelChallengePanel::Next).Op("Previous", &LevelChallengePanel::Previous);
}

tk::Status LevelChallengePanel::PostInit() {
  Instance = this;
  AnswerFlow();
  const char* screen = "screens/LevelChallengePanel";
  // The braced list runs every binding before the loop looks at the results, so one failure does
  // not stop the rest, and the first failed status is returned.
  for (tk::Status s : {ScreenBinding::BindObject(*gameObject(), unlockObj, "Unlock", screen),
                       ScreenBinding::BindObject(*gameObject(), lockObj, "Lock", screen),
                       ScreenBinding::Bind(*gameObject(), grid, "Unlock/Grid", screen),
                       ScreenBinding::Bind(*gameObject(), modeNameText, "ModeName", screen),
                       ScreenBinding::Bind(*gameObject(), lockText, "Lock/LockText", screen),
                       ScreenBinding::Bind(*gameObject(), normalLevelText, "Lock/NormalLevelText", screen),
                       ScreenBinding::Bind(*gameObject(), modePreviewImg, "Preview", screen)})
    if (!s) return s;
  return {};
}

void LevelChallengePanel::OnDestroy() {
  // Another panel may have taken over Instance by now; its pointer must not be cleared.
  if (Instance == this) Instance = nullptr;
}

void LevelChallengePanel::SetUp(GameMode mode) {
  // The claim comes before any change, so a refused call leaves the panel and currentMode as they
  // were.
  if (!SelectionFlags::TakeHome()) return;
  currentMode = mode;
  const int count = Controller::GetTotalLevel(mode);
  const int playable = Controller::GetMaxLevel(mode);
  const int unlocked = Controller::NextLevelToPlay(mode);
  const bool isTest = Controller::Instance && Controller::Instance->isTest;
  // A mode can have levels in total and still none playable; that case shows the lock notice.
  isUnlocked = playable > 0;
  Show();  // first: the scroll area settles on the page only while it is enabled
  // With 12 cells per page, level 12 gives (12 - 1) / 12 = page 0 and level 13 gives page 1. With
  // nothing playable the minimum is 0, and the clamp turns -1 into page 0.
  const int perPage = grid ? grid->levelPerPage : 12;
  // The page that holds the current cell (the level to play, or the last open one when the
  // unlock table holds the next back): a level to play at the end of a page stays on it.
  const int startPage = std::max(0, std::min({unlocked, count, playable}) - 1) / perPage;
  if (modeNameText) modeNameText->SetText(Controller::MODE_NAMES[size_t(mode)]);
  // The art lists have no entry for mode 0, so mode 1 uses index 0. The size check below leaves
  // the old picture when a list is too short.
  const size_t art = size_t(std::max(0, int(mode) - 1));
  const auto& previews = isUnlocked ? modeSprites : modeDisableSprites;
  if (modePreviewImg && art < previews.size()) modePreviewImg->SetSprite(previews[art]);
  if (grid) grid->swipeEnabled = isUnlocked || isTest;
  // The test switch shows the grid even for a mode with nothing playable.
  if (!isUnlocked && !isTest) {
    if (lockObj) lockObj->SetActive(true);
    if (unlockObj) unlockObj->SetActive(false);
    const int row = int(mode) - 1;
    // Column 0 of the mode's row is the Block level named in the notice; a mode without a row
    // falls back to kNever.
    const int first = row >= 0 && row < int(Controller::levelChallengeUnlock.size())
                          ? Controller::levelChallengeUnlock[size_t(row)][0]
                          : Controller::kNever;
    if (lockText)
      lockText->SetText(MenuText::Format(MenuText::Localized("/ChallengePopUp/LockText"), {std::to_string(first)}));
    if (normalLevelText)
      normalLevelText->SetText(MenuText::Localized("/Common/LevelText") + " " +
                               std::to_string(Controller::CurrentLevelOf(GameMode::Block)));
  } else {
    if (lockObj) lockObj->SetActive(false);
    if (unlockObj) unlockObj->SetActive(true);
    // Capped so that the current cell is one that exists and can be played: with 20 unlocked, 30
    // in total and 15 playable, level 15 is marked current.
    const int reached = std::min({unlocked, count, playable});
    if (grid) grid->SetUp(mode, count, reached, isTest, startPage);
  }
}

void LevelChallengePanel::Close() {
  Panel::Close();
  SelectionFlags::ReleaseHome();
}

void LevelChallengePanel::OnSelected(int k) {
  Close();
  // Cells count from 0 and PlayChallenge from 1, so cell 4 starts level 5.
  if (Controller::Instance) Controller::Instance->PlayChallenge(k + 1, currentMode);
}

void LevelChallengePanel::PlayNormalLevel() {
  Close();
  const int level = Controller::CurrentLevelOf(GameMode::Block);
  if (Controller::Instance) Controller::Instance->PlayChallenge(level, GameMode::Block);
}

void LevelChallengePanel::AnswerFlow() {
  flowAnswers_[0] = FlowScreens::levelGridOpened.Connect([this](GameMode mode) {
    // Block requests are left alone here, since this panel shows extra modes only. SetUp can still
    // turn the request down when home is busy.
    if (Instance == this && mode != GameMode::Block) SetUp(mode);
  });
}
