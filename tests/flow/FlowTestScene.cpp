/*
 * Builds the game-flow scene in code, runs it and takes it down again. SetUp puts the store, the
 * asset root and the log sink in place first, because the components created after them rely on
 * these. Objects that need references or children are built switched off and turned on once
 * complete. Tests then start a level with Play, advance time with Frame or Seconds, and read the
 * results from the store, the controller and the sound list. TearDown removes the scene before the
 * services under it.
 */
#include "tests/flow/FlowTestScene.h"

TK_REGISTER_COMPONENT(FlowTestFigure) {}

void FlowTestScene::SetUp() {
  tk::PreferenceStore::SetCurrent(store.get());
  tk::Assets::SetRoot(TK_FIXTURES "/flow");
  savedSink = tk::Log::SetSink([this](tk::LogLevel level, std::string_view module, std::string_view text) {
    if (level == tk::LogLevel::Error) errors.push_back(std::string(module) + ": " + std::string(text));
  });
  scene = std::make_unique<tk::Scene>();
  scene->MakeCurrent();
  tk::GameObject* soundObj = scene->CreateObject("Sound");
  soundObj->SetActive(false);
  // The players are made before the sound manager joins their parent, and the parent is switched
  // on last, so the manager starts with its players present.
  for (const char* name : {"Sfx", "Music", "Lava", "Ambience"}) soundObj->CreateChild(name)->AddComponent<AudioPlayer>();
  sound = soundObj->AddComponent<SoundManager>();
  soundObj->SetActive(true);
  sound->soundTable();  // loads now, from the fixtures (scenes built on this one change the root)
  levels = scene->CreateObject("LevelManager")->AddComponent<LevelManager>();
  merge = scene->CreateObject("MergeLevel")->AddComponent<MergeLevelController>();
  merge->tutObj = scene->CreateObject("MergeTut", merge->gameObject());
  tk::GameObject* root = scene->CreateObject("GameController");
  root->SetActive(false);
  gc = root->AddComponent<GameController>();
  gc->levelManager = levels;
  gc->mergeLevelController = merge;
  root->SetActive(true);
  tk::GameObject* ui = scene->CreateObject("UI");
  ui->AddComponent<GameUI>();
  rate = ui->AddComponent<RatePanel>();
  message = ui->AddComponent<MessagePanel>();
  rewind = ui->AddComponent<LevelRewindPanel>();
  home = scene->CreateObject("Home")->AddComponent<Home>();
  // No menu controller: it would bind the home screen, which these scenes do not load.
  Frame();  // the catalogue and the menu register when they start
}

void FlowTestScene::TearDown() {
  // The scene goes first, while the store, the sink and the assets are still there for components
  // that use them as they are destroyed.
  scene.reset();
  GameSettings::Reset();
  tk::Log::SetSink(savedSink);
  tk::Assets::SetRoot(savedRoot);
  tk::PreferenceStore::SetCurrent(nullptr);
}

int FlowTestScene::Heard(const char* clip) const {
  int n = 0;
  // Matches part of the name, so each entry of the recent sounds that contains the text adds one.
  for (const std::string& name : sound->recentSFX) n += name.find(clip) != std::string::npos;
  return n;
}

void FlowTestScene::Seconds(float seconds) {
  // Adding a half rounds to the nearest frame, so a product just under a whole number loses none:
  // 1.5 s is 90 frames.
  for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) Frame();
}

void FlowTestScene::Play(int level, GameMode mode) {
  gc->SetUp(level, mode, false, false);
  Frame();
}
