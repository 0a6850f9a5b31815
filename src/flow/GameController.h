// GameController: runs one level at a time. It sets a level up through the catalogue and the
// heads-up panel, receives the outcome from the level map (FinishLevel on a win, GameOver on a
// loss: exactly one takes effect per level, latched by isLevelDone), writes progress to the saved
// state and opens the result flow; it also moves on, retries, skips, goes home, rewinds the IQ
// mode after a loss and asks for a store rating after Block level 10.
// Scene object, single instance (the first created), lives as long as the main scene.
#pragma once
#include "flow/LevelManager.h"
#include "mechanics/levels/LevelControl.h"
#include "mechanics/merge/MergeLevelController.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"
#include "state/GameMode.h"

class GameController : public tk::Component, public LevelControl {
  TK_COMPONENT(GameController, tk::Component)
 public:
  static inline GameController* Instance = nullptr;
  // Also when never awoken.
  ~GameController() override {
    if (Instance == this) Instance = nullptr;
    Withdraw(this);
  }
  static constexpr int REFILLTIME = 30;  // minutes per heart in CheckHeart

  tk::Ref<LevelManager> levelManager;                  // LevelManager::Instance when unset
  tk::Ref<MergeLevelController> mergeLevelController;  // MergeLevelController::Instance when unset
  int currentLevel = 0;
  GameMode currentMode = GameMode::Block;
  int currentEarnedCoin = 0;
  int currentEarnedGem = 0;
  bool isInstantWin = false;  // a rewarded skip is under way: the map wins without its wait
  tk::Ref<tk::GameObject> ps;  // ambient particles of the play scene (shown / hidden)
  bool canDrawPin = false;     // the player may act on the level
  bool isPlayRandom = false;   // random Block levels after the last one; never cleared
  bool isLevelDone = false;    // latch: the current level has ended

  void Awake() override;
  void OnDestroy() override;

  // Initialises the merge map, the catalogue and build mode (once, on creation).
  void Init();
  // Starts a level. isFromMenu and delay have no effect. A level that cannot be loaded is refused
  // before anything is written: the player is taken home and told (Controller::ShowLevelUnavailable).
  void SetUp(int level, GameMode mode, bool isFromMenu, bool delay);
  // The part of SetUp that selects the map and the heads-up panel.
  void PrepareLevel(int level, GameMode mode);
  // The level is won / lost (the level maps). Only the first of the two per level takes effect.
  void FinishLevel() override;
  void GameOver() override;
  // After a win: the next level, a random one, the rating request or the random-level panel.
  void NextLevel();
  void Retry();
  // Developer skip: the next level at once.
  void QuickSkip();
  // Skips a lost level as if it had been won (coins and gems are paid at once).
  void QuickSkip2();
  // Result of the rewarded ad of the skip button: on success the level is won without its wait.
  void OnSkipRewarded(bool success);
  // Leaves the level for the home screen / for the level grid of its mode over the home screen.
  void Close();
  void ToLevelMenu();
  // Deactivates the heads-up panel and the selected level map.
  void Clear();
  void CheckHint();
  void ActiveUI();
  void ZoomInCharacter(tk::Ref<tk::GameObject> figure);
  // Heart refill arithmetic on "LastDieTime" and "Heart" (nothing calls it: lives never run out).
  void CheckHeart();
  // Reacts to a settings change: ambient particles off under the low-effects setting.
  void OnChanged();

  // The outcome of this play is decided (the level map has reported a win or a loss, or the level
  // has ended) and its result screen has not opened yet. Leaving or restarting now would lose the
  // outcome, so Retry, Close and ToLevelMenu wait (they do nothing) and the heads-up buttons too.
  bool IsOutcomePending() const;
  // The result of the decided outcome is on screen (win, lose or mode-complete screen, IQ
  // rewind): the level may be left again. Called by the sequences that open them.
  void OnResultShown();
  // Deactivates the level map `seconds` of real time from now, once a result screen has faded in
  // over it; skipped when the player has left that screen meanwhile.
  void HideMapAfter(float seconds);

  // The selected level map, or null.
  LevelMap* SelectedMap() const override;

  // LevelControl: the play as the level maps and the pieces of a level see it (the fields above).
  int PlayingLevel() const override { return currentLevel; }
  GameMode PlayingMode() const override { return currentMode; }
  bool CanDrawPin() const override { return canDrawPin; }
  void SetCanDrawPin(bool value) override { canDrawPin = value; }
  bool IsLevelDone() const override { return isLevelDone; }
  bool IsInstantWin() const override { return isInstantWin; }
  void SetInstantWin(bool value) override { isInstantWin = value; }
  LevelManager* Levels() const;

 private:
  // The progress writes of a win (also a skipped loss): earned amounts, unlock counter, stats.
  void RecordWin(bool iqReplayMovesOn);
  tk::Sequence DoWaitFoRewind();
  tk::Sequence DoShowRate();
  tk::Sequence DoHideMapAfter(float seconds);
  void SetAmbient(bool on);
  // Refuses a call that would leave the level while its outcome waits for its screen (logged).
  bool RefusedWhilePending(const char* operation) const;
  tk::Connection settingsChanged_;
  tk::Connection noConnection_;
  bool resultShown_ = false;  // the result of this play is on screen; cleared by PrepareLevel
};
