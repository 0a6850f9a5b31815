#include "ui/GameUI.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(GameUI) {
  t.Op("SetUp", &GameUI::SetUp);
  t.Op("ShowResult", &GameUI::ShowResult);
  t.Op("ShowResultFail", &GameUI::ShowResultFail);
  t.Op("UpdateEnergy", &GameUI::UpdateEnergy);
  t.Op("InitScroll", &GameUI::InitScroll);
  t.Op("Active", &GameUI::Active);
  t.Op("Deactive", &GameUI::Deactive);
  t.Op("Close", &GameUI::Close);
}

void GameUI::Awake() {
  if (!Instance) Instance = this;
}

void GameUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameUI::SetUp(int level, GameMode mode) {
  tk::Log::Debug("ui", "GameUI.SetUp (bare)");
}

void GameUI::ShowResult(int level, int earnedCoin, int earnedGem) {
  tk::Log::Debug("ui", "GameUI.ShowResult (bare)");
}

void GameUI::ShowResultFail(int level, int earnedCoin) {
  tk::Log::Debug("ui", "GameUI.ShowResultFail (bare)");
}

void GameUI::UpdateEnergy(int current) {
  tk::Log::Debug("ui", "GameUI.UpdateEnergy (bare)");
}

void GameUI::InitScroll() {
  tk::Log::Debug("ui", "GameUI.InitScroll (bare)");
}

void GameUI::Active() {
  tk::Log::Debug("ui", "GameUI.Active (bare)");
}

void GameUI::Deactive() {
  tk::Log::Debug("ui", "GameUI.Deactive (bare)");
}

void GameUI::Close() {
  tk::Log::Debug("ui", "GameUI.Close (bare)");
}
