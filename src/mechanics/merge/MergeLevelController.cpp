/*
 * Loads the merge records, picks the one for a level and starts and ends plays on the board.
 * CheckExist copies a record into data and SetUp later hands that copy to the board, so both must
 * be called, in that order, for the same level. An outcome leaves through Finish or Lose, and
 * SetUp reopens the loss latch for the next play.
 */
#include "mechanics/merge/MergeLevelController.h"

#include "mechanics/levels/LevelControl.h"
#include "mechanics/levels/LevelScreens.h"
#include "mechanics/hints/HintManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "mechanics/pins/HandTut.h"
#include "mechanics/connect/LinerManager.h"
#include "mechanics/merge/MergeManager.h"
#include "state/HeartManager.h"

TK_REGISTER_COMPONENT(MergeLevelController) {
  t.Field("tutObj", &MergeLevelController::tutObj).Field("mergeManager", &MergeLevelController::mergeManager);
  t.Op("CheckExist", &MergeLevelController::CheckExist);
}

void MergeLevelController::Awake() {
  if (!Instance) Instance = this;
}

void MergeLevelController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

MergeManager* MergeLevelController::Board() const {
  return mergeManager ? mergeManager.get() : MergeManager::Instance;
}

void MergeLevelController::Init() {
  Instance = this;
  // Dropped first, so a missing asset leaves it empty and CheckExist answers false instead of
  // using records of an earlier load.
  levelData.reset();
  if (tk::Assets::Find(LevelMergeScripableObject::kPath)) {
    levelData.emplace();
    levelData->Load();  // bad records are left out and logged with the file and field
  } else {
    tk::Log::Debug("flow", std::string(LevelMergeScripableObject::kPath) + " is missing; no merge levels");
  }
  if (MergeManager* board = Board()) board->Init();
  LevelMap::Init();
}

bool MergeLevelController::CheckExist(int forLevel) {
  data.reset();
  if (!levelData) return false;
  // Copied, so data stays usable after Init replaces levelData.
  if (const LevelMergeData* record = levelData->GetData(forLevel)) data = *record;
  return data.has_value();
}

void MergeLevelController::SetUp(int newLevel) {
  level = newLevel;
  if (LinerManager::Instance) LinerManager::Instance->Clear();
  isFinished = false;
  // Comes before the board's SetUp, which already sets its two bars through the level context.
  ProvideContext(gameObject());
  gameObject()->SetActive(true);
  if (HandTut::Instance) HandTut::Instance->Hide();
  LevelScreens::levelShown.Raise();
  if (MergeManager* board = Board(); board && data) board->SetUp(*data);
  else tk::Log::Error("flow", "merge level " + std::to_string(newLevel) + ": no board or no merge record");
  if (tutObj) tutObj->SetActive(newLevel == 51);
  if (Kind().RegistersHint() && HintManager::Instance) HintManager::Instance->RegisterNewHint(newLevel);
}

void MergeLevelController::Finish() {
  LevelControl* control = LevelControl::Current();
  if (!control) return;
  control->FinishLevel();
  control->SetInstantWin(false);
}

void MergeLevelController::Lose() {
  if (isFinished) return;
  // Set before the heart is spent, so a second call in the same play costs nothing and starts no
  // second sequence.
  isFinished = true;
  if (HeartManager::Instance) HeartManager::Instance->UseHeart();
  StartSequence(DoLose());
}

