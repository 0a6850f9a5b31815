#include "ui/PausePanel.h"

#include "flow/FlowScreens.h"

#include "flow/GameController.h"
#include "platform/core/Scene.h"
#include "ui/SettingPanel.h"

TK_REGISTER_COMPONENT(PausePanel) {
  t.Field("levelText", &PausePanel::levelText);
  t.Op("SetUp", &PausePanel::SetUp).Op("BackHome", &PausePanel::BackHome).Op("SelectLevel", &PausePanel::SelectLevel);
  t.Op("Retry", &PausePanel::Retry).Op("Setting", &PausePanel::Setting).Op("Resume", &PausePanel::Resume);
}

tk::Status PausePanel::PostInit() {
  Instance = this;
  AnswerFlow();
  return Bind("Box/Level", levelText);
}

PausePanel::~PausePanel() {
  if (Instance == this) Instance = nullptr;
}

std::string PausePanel::LevelLine(int level) {
  std::string line = Localized("/Pause/ChapterLevelText");  // "Chapter {0}-Level {1}"
  auto put = [&line](const std::string& mark, const std::string& value) {
    if (auto at = line.find(mark); at != std::string::npos) line.replace(at, mark.size(), value);
  };
  put("{0}", std::to_string((level - 1) / 4 + 1));
  put("{1}", std::to_string(level));
  return line;
}

void PausePanel::SetUp() {
  if (IsOpen()) return;
  Show();
  const int level = GameController::Instance ? GameController::Instance->currentLevel : 1;
  if (levelText) levelText->SetText(LevelLine(level));
  if (!frozen_) {
    savedTimeScale_ = scene()->time().timeScale;
    frozen_ = true;
  }
  scene()->time().timeScale = 0;
}

void PausePanel::Hide() {
  if (!IsOpen()) return;
  if (frozen_) {
    scene()->time().timeScale = savedTimeScale_;
    frozen_ = false;
  }
  DialogPanel::Hide();
}

void PausePanel::BackHome() {
  if (!IsOpen()) return;
  Close();
  if (GameController::Instance) GameController::Instance->Close();
}

void PausePanel::SelectLevel() {
  if (!IsOpen()) return;
  Close();
  if (GameController::Instance) GameController::Instance->ToLevelMenu();
}

void PausePanel::Retry() {
  if (!IsOpen()) return;
  // Time runs again before the level is set up, so its timed steps play.
  if (frozen_) {
    scene()->time().timeScale = savedTimeScale_;
    frozen_ = false;
  }
  if (GameController::Instance) GameController::Instance->Retry();
  Close();
}

void PausePanel::Setting() {
  if (!IsOpen()) return;
  // Over the menu, which stays open beneath (and the game frozen): closing the settings comes
  // back to it, the back key too.
  SettingPanel* settings = SettingPanel::Instance;
  if (!settings) return;
  // Drawn, and pressed, above the menu: panels stack in the order of their objects.
  tk::GameObject* over = settings->gameObject();
  if (over->parent() == gameObject()->parent() && over->SiblingIndex() < gameObject()->SiblingIndex())
    over->SetSiblingIndex(gameObject()->SiblingIndex());
  settings->SetUp();
}

void PausePanel::Resume() {
  if (IsOpen()) Close();
}

void PausePanel::AnswerFlow() {
  flowAnswers_[0] = FlowScreens::pauseClosed.Connect([this] {
    if (Instance == this && IsShowing()) Close();
  });
}
