/*
 * Puts the shipped dialog screens into the flow fixture's scene and lets tests drive them frame by
 * frame. SetUp replaces the shared sound hook and builds the dialogs, Restart rebuilds them, and
 * TearDown gives the hook back. Lookups start from a screen's name under the panels object.
 */
#include "tests/ui/dialogs/DialogTestScene.h"

#include "ui/DialogPanel.h"

#include "platform/app/AppInfo.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/BackButtonController.h"
#include "ui/framework/PanelManager.h"

void DialogTestScene::SetUp() {
  FlowTestScene::SetUp();
  tk::AppInfo::Reset();
  tk::AppInfo::SetHeadless(true);  // store pages stay in memory
  tk::Input::Reset();
  savedSound_ = Panel::playSound;
  // Only the dialogs' own sounds: the heads-up panel closes and opens around every level set-up.
  Panel::playSound = [this](const Panel& p, PanelSound s, float) {
    // Any sound other than Open counts as a close.
    if (dynamic_cast<const DialogPanel*>(&p)) ++(s == PanelSound::Open ? openSounds : closeSounds);
  };
  BuildDialogs();
}

void DialogTestScene::BuildDialogs() {
  // The screens and texts live in the game's assets; the levels stay the flow's fixtures.
  const auto levelsRoot = tk::Assets::Root();
  tk::Assets::SetRoot(TK_SOURCE_ASSETS);
  // Loaded once and kept, so a rebuild by Restart reuses the same texts.
  if (!texts) {
    texts = std::make_unique<tk::Localization>();
    ASSERT_TRUE(texts->LoadAll());
  }
  canvas_ = scene->CreateObject("Dialogs");
  canvas_->AddComponent<tk::Canvas>();
  auto* rect = canvas_->AddComponent<tk::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  scene->CreateObject("Back", canvas_)->AddComponent<BackButtonController>();
  panels = scene->CreateObject("Panels", canvas_);
  auto* panelsRect = panels->AddComponent<tk::RectTransform>();
  panelsRect->anchorMin = {0, 0};
  panelsRect->anchorMax = {1, 1};
  panelsRect->sizeDelta = {0, 0};
  panels->AddComponent<PanelManager>();
  for (const char* name : kScreens) {
    auto tree = tk::SceneLoader::Load(std::string("screens/") + name);
    ASSERT_TRUE(tree.ok()) << tree.error().ToString();
    scene->Adopt(std::move(tree.value()), panels);
  }
  // Put back before the frame below runs, so whatever is loaded from then on comes from the
  // fixtures again.
  tk::Assets::SetRoot(levelsRoot);
  Frames(1);  // the registry initialises every dialog
}

// The sound counts are not reset here, so they run on across a restart.
void DialogTestScene::Restart() {
  canvas_->SetActive(false);
  tk::Component::Destroy(canvas_);
  Frames(1);
  BuildDialogs();
}

void DialogTestScene::TearDown() {
  // The installed hook captures this fixture, so it must not outlive it.
  Panel::playSound = savedSound_;
  FlowTestScene::TearDown();
  tk::Input::Reset();
  tk::AppInfo::Reset();
}

// Each step begins an input frame before it ticks the scene; 60 steps make one simulated second.
void DialogTestScene::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    tk::Input::BeginFrame();
    scene->Tick(1 / 60.f);
  }
}

void DialogTestScene::Back() {
  tk::Input::QueueBack();
  Frames(1);
}

tk::GameObject* DialogTestScene::Screen(const std::string& cls) const { return panels->Find(cls); }

tk::GameObject* DialogTestScene::Element(const std::string& cls, const std::string& path) const {
  tk::GameObject* screen = Screen(cls);
  return screen ? screen->Find(path) : nullptr;
}

// Calls the button directly, without pointer input, and runs no frame; a failed assertion ends
// only this helper, not the calling test.
void DialogTestScene::Click(const std::string& cls, const std::string& path) {
  tk::GameObject* o = Element(cls, path);
  ASSERT_TRUE(o) << cls << " has no " << path;
  auto* button = o->GetComponent<tk::Button>();
  ASSERT_TRUE(button) << cls << "/" << path << " is not a button";
  button->Click();
}

// False for a screen that is missing as well as for one switched off, itself or through a parent.
bool DialogTestScene::Active(const std::string& cls) const {
  tk::GameObject* screen = Screen(cls);
  return screen && screen->activeInHierarchy();
}
