// The flow's test scene (level controller, catalogue, home screen over the tiny fixture levels)
// with the real dialogs on top: a canvas holding the back-key controller and the panel registry,
// under which every dialog screen of assets/screens is instanced, the game's texts loaded, and
// the framework's sounds counted. Frames feed the input queue (back key) before each tick.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "tests/flow/FlowTestScene.h"
#include "ui/framework/Panel.h"

struct DialogTestScene : FlowTestScene {
  static inline const char* kScreens[] = {"SettingPanel", "LanguagePanel", "MessagePanel", "SmallNoticePanel",
                                          "RatePanel", "FinishEndlessPanel", "UINoInternetPanel", "NewGamePanel",
                                          "LevelRewindPanel", "PausePanel", "QuitPanel"};
  std::unique_ptr<tk::Localization> texts;
  tk::GameObject* panels = nullptr;
  int openSounds = 0, closeSounds = 0;

  void SetUp() override;
  void TearDown() override;
  // Frames of 1/60 s with the input of each frame taken from the queue.
  void Frames(int n);
  void Back();  // the back key, pressed for one frame
  // A dialog's object by class name, and an element inside it ("Box/Ok").
  tk::GameObject* Screen(const std::string& cls) const;
  tk::GameObject* Element(const std::string& cls, const std::string& path) const;
  // Clicks a button of a dialog as the player would (its onClick from the screen file).
  void Click(const std::string& cls, const std::string& path);
  // Whether the dialog's object is active.
  bool Active(const std::string& cls) const;
  // Builds the dialogs' canvas again after the store has changed (a new start of the game).
  void Restart();

 private:
  void BuildDialogs();
  tk::GameObject* canvas_ = nullptr;
  decltype(Panel::playSound) savedSound_;
};
