// A main scene for the game-flow tests: the catalogue, the merge map, the level controller, the
// application root (optional), the home screen and the panels the flow waits on, over an
// in-memory preference store and the tiny levels of tests/fixtures/flow. Figures in those levels
// carry FlowTestFigure (a bare figure); a sound manager over a two-clip table hears the win and
// lose sounds.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/Controller.h"
#include "battle/Character.h"
#include "flow/GameController.h"
#include "ui/home/Home.h"
#include "flow/LevelManager.h"
#include "ui/home/MenuController.h"
#include "mechanics/merge/MergeLevelController.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "presentation/sound/SoundManager.h"
#include "state/GameSettings.h"
#include "state/PrefInfo.h"
#include "ui/GameUI.h"
#include "ui/LevelRewindPanel.h"
#include "ui/MessagePanel.h"
#include "ui/RatePanel.h"

class FlowTestFigure : public Character {
  TK_COMPONENT(FlowTestFigure, Character)
 public:
  void Die(std::string) override {}
};

struct FlowTestScene : ::testing::Test {
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  std::filesystem::path savedRoot = tk::Assets::Root();
  std::unique_ptr<tk::Scene> scene;
  LevelManager* levels = nullptr;
  MergeLevelController* merge = nullptr;
  GameController* gc = nullptr;
  Home* home = nullptr;
  RatePanel* rate = nullptr;
  MessagePanel* message = nullptr;
  LevelRewindPanel* rewind = nullptr;
  SoundManager* sound = nullptr;
  std::vector<std::string> errors;
  tk::Log::Sink savedSink;

  void SetUp() override;
  void TearDown() override;
  // Runs frames of 1/60 s for about `seconds` of game time.
  void Seconds(float seconds);
  void Frame() { scene->Tick(1 / 60.f); }
  // How often the win and the lose sound played.
  int Heard(const char* clip) const;
  int Wins() const { return Heard("win"); }
  int Losses() const { return Heard("lose"); }
  // Sets up a level through the level controller and runs one frame.
  void Play(int level, GameMode mode = GameMode::Block);
  LevelMap* Map() const { return levels->selectedLevelMap.get(); }
  std::string Stats(int level, GameMode mode = GameMode::Block) const { return PrefInfo::GetLevelStats(level, mode); }
};
