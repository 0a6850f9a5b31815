// A main scene for the heads-up and result screens: the level controller (no catalogue), the
// four screens loaded from assets/screens and initialised as the panel registry would, the coin
// manager, the back key, a bare services facade (no ad adapters unless testAD) and the reward
// flight, over an in-memory preference store.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "flow/GameController.h"
#include "meta/rewards/RewardEffect.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/save/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/IConnectivity.h"
#include "services/MasterControl.h"
#include "services/ServicesSettings.h"
#include "state/CoinManager.h"
#include "state/PrefInfo.h"
#include "ui/GameUI.h"
#include "ui/HeartPanel.h"
#include "ui/ResultPanel.h"
#include "ui/ResultPanelFail.h"
#include "ui/framework/BackButtonController.h"

namespace hudtest {

// Connectivity is fixed at true, so a test's outcome does not depend on the network of the machine
// that runs it.
struct Online : IConnectivity {
  bool IsNetworkAvailable() const override { return true; }
};

struct HudFixture : ::testing::Test {
  // Owned here for the whole test; SetCurrent is given only the raw pointer, so TearDown has to
  // clear it.
  std::unique_ptr<tk::PreferenceStore> store = tk::PreferenceStore::OpenInMemory();
  // Read while the fixture is constructed, before SetUp moves the root, so TearDown can put the
  // old one back.
  std::filesystem::path savedRoot = tk::Assets::Root();
  std::filesystem::path folder;
  std::unique_ptr<tk::Scene> scene;
  // This pointer and those below point into the scene, which owns the objects; after scene.reset()
  // they must not be used.
  GameController* gc = nullptr;
  GameUI* hud = nullptr;
  ResultPanel* win = nullptr;
  ResultPanelFail* lose = nullptr;
  HeartPanel* hearts = nullptr;
  MasterControl* master = nullptr;
  tk::GameObject* canvas = nullptr;

  void SetUp() override {
    // Set before any component is added, so that whatever the components read or write goes to the
    // in-memory store.
    tk::PreferenceStore::SetCurrent(store.get());
    tk::Assets::SetRoot(TK_FIXTURES "/../../assets");
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    folder = std::filesystem::temp_directory_path() / ("tk_hud_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ServicesSettings::dataFolderOverride = folder;
    MasterControl::testAD = false;
    scene = std::make_unique<tk::Scene>();
    scene->MakeCurrent();
    scene->CreateObject("Coins")->AddComponent<CoinManager>();
    scene->CreateObject("BackKey")->AddComponent<BackButtonController>();
    master = scene->CreateObject("Services")->AddComponent<MasterControl>();
    master->SetConnectivity(std::make_unique<Online>());
    tk::GameObject* root = scene->CreateObject("GameController");
    gc = root->AddComponent<GameController>();
    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<tk::Canvas>();
    auto* crt = canvas->AddComponent<tk::RectTransform>();
    // Anchors in opposite corners with no extra size make the rectangle fill the whole area.
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 1};
    crt->sizeDelta = {0, 0};
    hud = Load<GameUI>("screens/GameUI");
    win = Load<ResultPanel>("screens/ResultPanel");
    lose = Load<ResultPanelFail>("screens/ResultPanelFail");
    hearts = Load<HeartPanel>("screens/HeartPanel");
    // One frame runs with all the screens in place, so a test body starts on a scene that has
    // already ticked.
    Frame();
  }
  void TearDown() override {
    // The scene goes first, while the store, the data folder and the assets root its components
    // were set up with are still in place.
    scene.reset();
    MasterControl::testAD = false;
    ServicesSettings::dataFolderOverride.clear();
    std::filesystem::remove_all(folder);
    tk::Assets::SetRoot(savedRoot);
    tk::PreferenceStore::SetCurrent(nullptr);
  }
  template <class P>
  P* Load(const char* path) {
    // A failed load marks the test as failed and gives null. EXPECT is used because gtest's ASSERT
    // macros need a function that returns void.
    auto tree = tk::SceneLoader::Load(path);
    EXPECT_TRUE(tree.ok()) << (tree.ok() ? "" : tree.error().ToString());
    if (!tree.ok()) return nullptr;
    tk::GameObject* o = scene->Adopt(std::move(tree.value()), canvas);
    // Each screen starts hidden; a test opens it through its SetUp or a delayed result.
    o->SetActive(false);
    P* p = o->GetComponent<P>();
    tk::Status s = p->Init();
    EXPECT_TRUE(s.ok()) << (s.ok() ? "" : s.error().ToString());
    return p;
  }
  void Frame() { scene->Tick(1 / 60.f); }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame: 1.4 seconds is 84 frames, even if the float
    // product falls slightly short.
    for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) Frame();
  }
  // Puts the level controller on a level as if it had been set up.
  void OnLevel(int level, GameMode mode = GameMode::Block) {
    // Sets these fields alone and loads no level, so a test that needs stored progress sets it
    // through PrefInfo.
    gc->currentLevel = level;
    gc->currentMode = mode;
    gc->isLevelDone = false;
  }
};

}  // namespace hudtest
