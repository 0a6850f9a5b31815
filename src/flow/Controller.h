// Controller: the application root of the main scene. On creation it runs the one-time saved-state
// grants and starts DelaySetUp, which opens the home screen once the other singletons have
// registered: kSetUpDelay after start-up began (the loader's first frame when a loader runs, so
// the loader's own time is part of the wait; else one frame after the root's creation), and never
// before one frame has passed. It validates play requests (PlayChallenge), holds the unlock tables of the extra
// modes and the text materials of the three languages, and refreshes the mode names when the
// language changes. Scene object, single instance (the first created), lives as long as the game.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/text/Localization.h"
#include "state/GameMode.h"

class Controller : public tk::Component {
  TK_COMPONENT(Controller, tk::Component)
 public:
  static inline Controller* Instance = nullptr;
  ~Controller() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  // Display names of the modes by GameMode number; replaced by localized names.
  static inline std::array<std::string, 7> MODE_NAMES = {"NORMAL MODE", "TREASURE MODE", "TOWER MODE", "BLOCK MODE",
                                                         "SWORD MODE", "IQ", "IQ"};
  // Row r belongs to mode r + 1 (Dungeon, Dig, Tower, Goblin); a cell is a Block level, 9999 never.
  static constexpr int kNever = 9999;
  static constexpr float kSetUpDelay = 1.5f;  // from the start of start-up to the home screen
  static constexpr std::array<std::array<int, 11>, 4> levelChallengeUnlock = {{
      {12, 18, 24, 30, 36, 42, 48, 54, kNever, kNever, kNever},
      {kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever},
      {kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever},
      {kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever},
  }};

  bool isTest = false;     // developer switches, set in the scene
  bool testLevel = false;
  bool testAD = false;
  std::vector<std::string> enMats, koMats, viMats;  // text material names, parallel by style
  tk::Ref<tk::GameObject> loadingObj;               // loading cover shown during start-up
  std::vector<int> iqUnlockLevel = {150, 200, 250, 999};  // Block progress for each IQ pack

  // Root creation: grants, DelaySetUp (first instance only), the testAD balances.
  void Awake() override;
  void OnDestroy() override;

  // Starts level `level` of `mode` from the home screen or a level-selection panel: beyond the
  // mode's last level the end-of-content panel opens and the home screen stays; a level that
  // cannot be loaded shows the unavailable-level notice over the home screen. The home screen
  // stays up (busy) until the level is set up, so no empty frame comes between them.
  void PlayChallenge(int level, GameMode mode);
  // Plays the open sound and sets the level up 0.6 s later.
  void PrepareLevel(int level, GameMode mode);
  // Clears the level-done latch and sets up the home screen. SetUp does the same.
  void SetUpHome();
  void SetUp() { SetUpHome(); }
  // Refreshes MODE_NAMES from the texts "Common/Mode<i>".
  void OnLanguageChanged();
  // Developer skip to the next level (testLevel and isTest, no end or rate panel showing).
  void QuickSkip();
  // The text material for the current language: the same style in that language, else defaultMat.
  std::string GetMaterial(std::string current, std::string defaultMat) const;

  // Catalogue questions; callable at any time (they read the saved state and the catalogue).
  static int GetTotalLevel(GameMode mode);
  // The saved next level of a mode, read for play: clamped to 1 .. count + 1 (a damaged 0 or
  // negative value plays level 1; a huge one means every level is won: count + 1).
  static int NextLevelToPlay(GameMode mode);
  // NextLevelToPlay capped at the mode's last level (at least 1): the level a "play" button names.
  static int CurrentLevelOf(GameMode mode);
  // A random Block level for random-level play: from kRandomFirstLevel up to, not including, the
  // last one; with too few levels for that, from level 1 (and level 1 when there is only one).
  static constexpr int kRandomFirstLevel = 30;
  static int PickRandomLevel(int blockLevels);
  // A level that cannot be loaded from any entry: logged, the level left for the home screen and
  // a short notice shown over it. Saved progress is not touched.
  static void ShowLevelUnavailable(int level, GameMode mode);
  // Block levels won, capped at the Block level count.
  static int GetMaxNormalLevel();
  // Levels of a mode that are open (extra modes by the unlock table; other modes: all of them).
  static int GetMaxLevel(GameMode mode);
  // Whether a Block level is an unlock step of row 0: returns 0 with its index (isFirst when
  // even), else -1 with index -1 and isFirst false.
  static int IsAtUnlockLevel(int currentLevel, bool& isFirst, int& index);
  // The index part of IsAtUnlockLevel (for scripts).
  static int GetUnlockIndex(int currentLevel);

 private:
  tk::Sequence DelaySetUp();
  tk::Sequence DoSetUpGame(int level, GameMode mode);
  std::optional<double> startUpFrom_;  // game time start-up began: the loader's first frame
  bool levelRequested_ = false;        // PlayChallenge has started a level (start-up leaves home closed)
  tk::Connection languageChanged_;
};
