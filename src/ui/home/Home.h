// Home: the home screen between levels: the progress line, the play button, the entries to the
// other modes, the build-mode button and the menus, and a hero playing idle animations.
// Not a panel: MenuController owns it and calls PostInit once when it starts; it then cycles
// through SetUp/Active and Hide/Deactive for the whole run. Scene object, single Instance (set in
// PostInit, cleared when destroyed). Children are bound by name in PostInit.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/text/Localization.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameMode.h"

class Home : public tk::Component {
  TK_COMPONENT(Home, tk::Component)
 public:
  static inline Home* Instance = nullptr;
  ~Home() override { if (Instance == this) Instance = nullptr; }  // also when never awoken; connections end
  // Block levels won needed before the build mode and the mode entries open (u > these).
  static constexpr int kBuildModeUnlock = 6;
  static constexpr int kModePanelUnlock = 9;

  tk::Ref<tk::Text> levelText;              // "PlayButton/LevelText": the progress line
  tk::Ref<tk::GameObject> iqPanel;          // "IQPanel"
  tk::Ref<tk::GameObject> modePanel;        // "ModePanel"
  tk::Ref<tk::SkeletonAnimation> anim;      // "Logo": the title
  tk::Ref<tk::SkeletonAnimation> heroAnim;  // "Hero"
  tk::Ref<tk::GameObject> castleNoticeObj;  // "CastleButton/Notice"
  tk::Ref<tk::Image> castleImg;             // "CastleButton"
  std::string castleLockSprite = "art/ui/home/castle_locked.svg";
  std::string castleUnlockSprite = "art/ui/home/castle.svg";
  tk::Ref<tk::ParticleSystem> ps;           // "Particles" (optional)
  bool isStarted = false;  // busy latch: a level is starting or a menu opened from here is open
  bool isQuitActive = false;  // a menu opened from here is open (the back key closes it, not the game)
  float idleTimer = 1;     // seconds until the hero's next idle animation

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Once, from MenuController's start: becomes Instance, binds the children by name, subscribes
  // to language switches. An Error names the missing element.
  tk::Status PostInit();
  // Background, music, build-mode button, mode entry, progress line; clears isStarted.
  void SetUp();
  // Activates the screen, clears isStarted, plays the title and puts the hero's skin on.
  void Active();
  void Show() { Active(); }
  // Fires the "Hide" trigger when the screen is active (its close state ends in Deactive).
  void Hide();
  // Deactivates the screen and clears isStarted.
  void Deactive();
  // Rewrites the progress line (language switch: the level form; random state: step 4 of SetUp).
  void OnLanguageChanged();
  void RefreshRandomState();
  // Puts the current hero skin on heroAnim (the shop and the reward panel call it too).
  void SetSkin();
  void ShowPS();
  void StopPS();

  // Buttons; each does nothing while isStarted where the game says so. The build-mode button is
  // hidden, and does nothing, while build mode cannot be entered (BuildModeController::CanOpen).
  void PlayNow();
  void PlayChallenge(GameMode challenge);
  void PlayIQMode(int pack);
  void ShowComingSoonIQ();
  void ActiveBuildMode();
  // Deletes every key of the preference store (developer menu).
  void ClearALl();
  // Opens the normal level grid from the home screen.
  void OpenLevels();
  // Opens the skin shop from the home screen (nothing while busy).
  void OpenShop();
  // Opens the achievements list (it does nothing while isStarted).
  void OpenAchievements();
  // The settings button (the dialog itself refuses while the home screen is busy).
  void OpenSettings();

  // u: the next Block level to play, capped at the Block level count.
  static int NextNormalLevel();
  // Every Block level is won (the saved next level is past the last one).
  static bool AllLevelsWon();
  // The default progress line: "Level u / count".
  static std::string ProgressLine();
  // The hero idle pick (0..7) applied to an animation player; attackPick is 2..7.
  static void PlayIdle(tk::SkeletonAnimation& hero, int pick, int attackPick);

 private:
  void ShowMessage(const std::string& text);
  // Answers the flow's requests for the home screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection languageChanged_;
  tk::Connection flowConnections_[5];
};
