#include "mechanics/merge/MergeLevelController.h"
#include "platform/core/JsonText.h"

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
  levelData.reset();
  if (tk::Assets::Find(kDataPath)) {
    auto text = tk::Assets::ReadText(kDataPath);
    auto parsed = text ? tk::ParseJsonText(*text, kDataPath) : tk::Result<tk::Json>(text.error());
    tk::Json doc = parsed ? std::move(*parsed) : tk::Json();
    if (doc.is_object() && doc.contains("datas") && doc["datas"].is_array())
      levelData = std::move(doc);
    else if (!parsed)
      tk::Log::Warn("flow", parsed.error().ToString() + "; no merge levels");
    else
      tk::Log::Warn("flow", std::string(kDataPath) + ": datas: not a list of merge records; no merge levels");
  } else {
    tk::Log::Debug("flow", std::string(kDataPath) + " is missing; no merge levels");
  }
  if (MergeManager* board = Board()) board->Init();
  LevelMap::Init();
}

bool MergeLevelController::CheckExist(int forLevel) {
  data.reset();
  if (!levelData) return false;
  for (const tk::Json& record : (*levelData)["datas"]) {
    if (record.is_object() && record.contains("level") && record["level"].is_number_integer() &&
        record["level"].get<int>() == forLevel) {
      data = record;
      return true;
    }
  }
  return false;
}

void MergeLevelController::SetUp(int newLevel) {
  level = newLevel;
  if (LinerManager::Instance) LinerManager::Instance->Clear();
  isFinished = false;
  ProvideContext(gameObject());
  gameObject()->SetActive(true);
  if (HandTut::Instance) HandTut::Instance->Hide();
  LevelScreens::levelShown.Raise();
  if (MergeManager* board = Board()) board->SetUp(data ? *data : tk::Json());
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
  isFinished = true;
  if (HeartManager::Instance) HeartManager::Instance->UseHeart();
  StartSequence(DoLose());
}

