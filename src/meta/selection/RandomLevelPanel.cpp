/*
 * Offers random Block levels when the flow signals them, and starts the drawn one through
 * GameController. PostInit registers the panel as Instance and connects the signal that opens it.
 * A press on play draws a level, marks the run as random and closes the panel.
 */
#include "meta/selection/RandomLevelPanel.h"

#include "flow/FlowScreens.h"

#include "flow/Controller.h"
#include "flow/GameController.h"
#include "platform/core/Random.h"

TK_REGISTER_COMPONENT(RandomLevelPanel) {
  t.Op("SetUp", &RandomLevelPanel::SetUp).Op("IsShowing", &RandomLevelPanel::IsShowing);
  t.Op("PlayRandom", &RandomLevelPanel::PlayRandom).StaticOp("PickLevel", &RandomLevelPanel::PickLevel);
}

tk::Status RandomLevelPanel::PostInit() {
  Instance = this;
  AnswerFlow();
  return {};
}

void RandomLevelPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RandomLevelPanel::SetUp() { Show(); }

bool RandomLevelPanel::IsShowing() const { return gameObject()->activeInHierarchy(); }

int RandomLevelPanel::PickLevel(int count) { return Controller::PickRandomLevel(count); }

void RandomLevelPanel::PlayRandom() {
  const int level = PickLevel(Controller::GetTotalLevel(GameMode::Block));
  if (GameController::Instance) {
    GameController::Instance->SetUp(level, GameMode::Block, false, true);
    GameController::Instance->isPlayRandom = true;
  }
  Close();
}

void RandomLevelPanel::AnswerFlow() {
  // The Instance test inside keeps a connected panel that is no longer the registered one from
  // opening as well.
  flowAnswers_[0] = FlowScreens::randomLevelsOffered.Connect([this] {
    if (Instance == this) SetUp();
  });
}
