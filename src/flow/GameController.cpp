/*
 * Runs a level from its start to its result and on to the next one, a retry or the home screen.
 * SetUp is the way in: it checks that the level loads, resets the per-level state through
 * PrepareLevel and closes the home screen over the new map. FinishLevel and GameOver share the
 * isLevelDone latch, so one outcome counts per level, and both hand over to screens through
 * FlowScreens signals. Until resultShown_ is set, a decided outcome blocks Retry, Close and
 * ToLevelMenu. Progress is written through PrefInfo, and the steps that wait for a screen run as
 * sequences.
 */
#include "flow/GameController.h"

#include <algorithm>

#include "flow/Controller.h"
#include "flow/FlowScreens.h"
#include "mechanics/hints/HintManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "services/AnalyticsManager.h"
#include "services/MasterAdsController.h"
#include "services/MasterControl.h"
#include "presentation/background/BackGroundManager.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/sound/SoundManager.h"
#include "state/GameSettings.h"
#include "state/Wallet.h"
#include "state/PrefInfo.h"

namespace {
// The star digit of a stats text ("31" -> 3).
int Stars(int level, GameMode mode) {
  std::string stats = PrefInfo::GetLevelStats(level, mode);
  // An empty text counts as 0 stars, which RecordWin takes as a level not won before.
  return stats.empty() ? 0 : stats[0] - '0';
}
void LogEvent(const std::string& name) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(name);
}
}  // namespace

// SetUp also passes "CheckHint" to Invoke as a string, so renaming that method means changing the
// text in both places.
TK_REGISTER_COMPONENT(GameController) {
  t.Field("levelManager", &GameController::levelManager)
      .Field("mergeLevelController", &GameController::mergeLevelController)
      .Field("currentLevel", &GameController::currentLevel)
      .Field("currentMode", &GameController::currentMode)
      .Field("currentEarnedCoin", &GameController::currentEarnedCoin)
      .Field("currentEarnedGem", &GameController::currentEarnedGem)
      .Field("isInstantWin", &GameController::isInstantWin)
      .Field("ps", &GameController::ps)
      .Field("canDrawPin", &GameController::canDrawPin)
      .Field("isPlayRandom", &GameController::isPlayRandom)
      .Field("isLevelDone", &GameController::isLevelDone);
  t.Op("SetUp", &GameController::SetUp).Op("PrepareLevel", &GameController::PrepareLevel);
  t.Op("FinishLevel", &GameController::FinishLevel).Op("GameOver", &GameController::GameOver);
  t.Op("NextLevel", &GameController::NextLevel).Op("Retry", &GameController::Retry);
  t.Op("QuickSkip", &GameController::QuickSkip).Op("QuickSkip2", &GameController::QuickSkip2);
  t.Op("OnSkipRewarded", &GameController::OnSkipRewarded).Op("IsOutcomePending", &GameController::IsOutcomePending);
  t.Op("Close", &GameController::Close).Op("ToLevelMenu", &GameController::ToLevelMenu);
  t.Op("Clear", &GameController::Clear).Op("CheckHint", &GameController::CheckHint);
  t.Op("ActiveUI", &GameController::ActiveUI).Op("ZoomInCharacter", &GameController::ZoomInCharacter);
  t.Op("CheckHeart", &GameController::CheckHeart).Op("OnChanged", &GameController::OnChanged);
  t.Runtime({"currentLevel", "currentMode", "currentEarnedCoin", "currentEarnedGem", "isInstantWin",
             "canDrawPin", "isPlayRandom", "isLevelDone"});
}

// Only the first instance is provided, initialised and connected to the signals. A later one
// returns at once, and OnDestroy makes the same test so that its removal does not withdraw the
// live one.
void GameController::Awake() {
  if (Instance) return;
  Instance = this;
  Provide(this);
  Init();
  settingsChanged_ = GameSettings::changed.Connect([this] { OnChanged(); });
  // A failed rewarded ad found no connection: the no-internet dialog is up, the level waits.
  noConnection_ = MasterControl::onNoConnection.Connect([this] { canDrawPin = false; });
}

void GameController::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  Withdraw(this);
}

// The reference set in the scene wins over the global instance. The result may be null, so callers
// test it.
LevelManager* GameController::Levels() const {
  return levelManager ? levelManager.get() : LevelManager::Instance;
}

LevelMap* GameController::SelectedMap() const {
  LevelManager* levels = Levels();
  return levels ? levels->selectedLevelMap.get() : nullptr;
}

// True from the moment the outcome is decided until its result screen is reported. The map's
// isFinished is tested as well because a map can be finished before FinishLevel or GameOver has
// set isLevelDone.
bool GameController::IsOutcomePending() const {
  if (resultShown_) return false;
  const LevelMap* map = SelectedMap();
  return isLevelDone || (map && map->isFinished);
}

// Ends the pending state, so Retry, Close and ToLevelMenu are accepted again; PrepareLevel clears
// the flag for the next level.
void GameController::OnResultShown() { resultShown_ = true; }

void GameController::HideMapAfter(float seconds) { StartSequence(DoHideMapAfter(seconds)); }

tk::Sequence GameController::DoHideMapAfter(float seconds) {
  tk::Ref<LevelMap> map(SelectedMap());
  // Real time, so a changed time scale does not stretch the delay.
  co_await tk::WaitRealtime(seconds);
  // A retry or the next level clears isLevelDone; going home destroys the map.
  if (map && isLevelDone && resultShown_ && SelectedMap() == map.get()) map->Deactive();
}

// Callers must return at once when this is true. Otherwise a restart or an exit could come between
// a decided outcome and its result screen.
bool GameController::RefusedWhilePending(const char* operation) const {
  if (!IsOutcomePending()) return false;
  tk::Log::Info("flow", std::string(operation) + " waits: the outcome of level " + std::to_string(currentLevel) +
                            " is decided and its result screen is not open yet");
  return true;
}

void GameController::Init() {
  MergeLevelController* merge = mergeLevelController ? mergeLevelController.get() : MergeLevelController::Instance;
  if (merge) merge->Init();
  if (LevelManager* levels = Levels()) levels->Init();
}

void GameController::SetAmbient(bool on) {
  if (ps) ps->SetActive(on);
}

// The last two are kept for the callers and scripts that pass them; nothing depends on them now.
void GameController::SetUp(int level, GameMode mode, bool /*isFromMenu*/, bool /*delay*/) {
  LevelManager* levels = Levels();
  if (!levels) {
    tk::Log::Error("flow", "no level catalogue in the scene; level " + std::to_string(level) + " not started");
    return;
  }
  // A level that cannot be loaded is refused before anything is written; the player goes home.
  if (!levels->Prepare(level, mode)) {
    Controller::ShowLevelUnavailable(level, mode);
    return;
  }
  // RecordWin adds one for each first win, so after a tenth win the counter stays at 10 for the
  // result screens and returns to 0 only here, when the next level starts.
  if (PrefInfo::GetRewardProgress() >= 10) PrefInfo::SetRewardProgress(0);
  if (HintManager::Instance) HintManager::Instance->Clear();
  isInstantWin = false;
  // The order matters: OnChanged sets the ambient effect from the settings, then the next line
  // switches it off for modes other than Block. Swapped, the effect could come back on in those
  // modes.
  OnChanged();
  if (mode != GameMode::Block) SetAmbient(false);
  if (CameraShake::Instance) CameraShake::Instance->Restore();
  if (SelectedMap()) Clear();
  canDrawPin = true;
  PrepareLevel(level, mode);
  // The home screen (kept up while the level was being set up) closes over the level now there.
  FlowScreens::Send(FlowScreens::homeClosed, "closing the home screen");
  if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SFX::theme, 0.25f);
  if (mode != GameMode::Block && BackGroundManager::Instance) BackGroundManager::Instance->Set(mode);
  if (LevelMap* map = SelectedMap()) map->isHintShown = false;
  // Must follow PrepareLevel, which sets currentLevel and currentMode; both this test and the
  // delayed CheckHint read them.
  if (PrefInfo::IsHint(currentLevel, currentMode)) Invoke("CheckHint", 0.1f);
  if (MasterAdsController::Instance) ++MasterAdsController::Instance->countGame;
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogLevel(level, currentMode);
}

// Clear comes first, while the old map is still the selected one, so that map gets deactivated.
// Both outcome flags are reset together, and the heads-up panel is told last, when the level
// manager has already set up the new level.
void GameController::PrepareLevel(int level, GameMode mode) {
  Clear();
  isLevelDone = false;
  resultShown_ = false;
  currentLevel = level;
  currentMode = mode;
  currentEarnedCoin = 0;
  currentEarnedGem = 0;
  if (LevelManager* levels = Levels()) levels->SetUp(level, mode);
  FlowScreens::Send(FlowScreens::headsUpSetUp, "the heads-up panel", level, mode);
}

// Pays and records one win. The stars must be read before SetLevelStats writes 3, since 0 stars is
// what marks a first win: 30 coins, 1 gem and one more unlocked level. A replay gives 2 coins and
// no gem. The amounts are only stored here; paying them is left to the caller or the screen.
void GameController::RecordWin(bool iqReplayMovesOn) {
  if (Stars(currentLevel, currentMode) != 0) {
    // A replay; in IQ mode replaying the next level to play still moves it on (wins only).
    if (iqReplayMovesOn && currentMode == GameMode::IQ && currentLevel == PrefInfo::GetTotalUnlockedLevel(GameMode::IQ))
      PrefInfo::SetTotalUnlockedLevel(currentLevel + 1, GameMode::IQ);
    currentEarnedCoin = 2;
    currentEarnedGem = 0;
  } else {
    PrefInfo::SetRewardProgress(PrefInfo::GetRewardProgress() + 1);
    PrefInfo::SetTotalUnlockedLevel(PrefInfo::GetTotalUnlockedLevel(currentMode) + 1, currentMode);
    currentEarnedCoin = 30;
    currentEarnedGem = 1;
  }
  PrefInfo::SetLevelStats(currentLevel, currentMode, 3, 1);
  // Writes the following level's entry while keeping the stars it already has, so replaying an
  // earlier level does not wipe a later result.
  PrefInfo::SetLevelStats(currentLevel + 1, currentMode, Stars(currentLevel + 1, currentMode), 1);
}

void GameController::FinishLevel() {
  // The first of FinishLevel and GameOver to run decides the level; a later call to either returns
  // here, so a win is not recorded twice.
  if (isLevelDone) return;
  isLevelDone = true;
  if (HintManager::Instance) HintManager::Instance->FinalizeHint();
  RecordWin(/*iqReplayMovesOn=*/true);
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SoundManager::Instance->soundTable().GetWinClip(), 0.8f, 0);
  // RecordWin has already filled in the coins and gems sent below. Block is left out: its last
  // level still gets the win screen, and NextLevel deals with the end.
  if (currentMode != GameMode::Block && currentLevel >= Controller::GetMaxLevel(currentMode)) {
    // The end of the mode pays what the win screen would have paid.
    FlowScreens::Send(FlowScreens::modeComplete, "the end-of-mode screen", currentMode, currentEarnedCoin, currentEarnedGem);
  } else {
    FlowScreens::Send(FlowScreens::winShown, "the win screen", currentLevel, currentEarnedCoin, currentEarnedGem);
  }
  if (SoundManager::Instance) SoundManager::Instance->StopMusic();
}

// Writes no stars or unlocks. Outside IQ the lose screen takes over; in IQ the rewind sequence
// does, and it starts the next level itself.
void GameController::GameOver() {
  if (isLevelDone) return;
  isLevelDone = true;
  if (SoundManager::Instance) SoundManager::Instance->StopMusic();
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SoundManager::Instance->soundTable().GetLoseClip(), 0.8f, 0);
  if (currentMode != GameMode::IQ) {
    FlowScreens::Send(FlowScreens::lossShown, "the lose screen", currentLevel, currentEarnedCoin);
    return;
  }
  // A single IQ loss empties the energy, then the mode rewinds.
  FlowScreens::Send(FlowScreens::energyShown, "the IQ energy", 0);
  PrefInfo::SetEnergy(0);
  StartSequence(DoWaitFoRewind());
}

tk::Sequence GameController::DoWaitFoRewind() {
  // Back at most five levels, never before the first level of the current block of ten.
  int u = PrefInfo::GetTotalUnlockedLevel(GameMode::IQ);
  // With u = 18 the block starts at 11 and u - 5 is 13, so play returns to 13. With u = 13 the
  // limits are 11 and 8, so it returns to 11. With u = 11 it stays at 11.
  int newLevel = std::max(((u - 1) / 10) * 10 + 1, u - 5);
  // Energy and the rewound level are written before the first wait, so they do not depend on the
  // rewind screen being answered or closed.
  PrefInfo::SetEnergy(3);
  PrefInfo::SetTotalUnlockedLevel(newLevel, GameMode::IQ);
  co_await tk::Wait(1.0f);
  FlowScreens::Showing rewind;
  FlowScreens::Send(FlowScreens::rewindShown, "the IQ rewind screen", currentLevel, newLevel, rewind);
  OnResultShown();
  // The function stays empty if no screen filled it in; the sequence then goes straight on to the
  // new level instead of waiting forever.
  if (rewind) co_await tk::While(rewind);
  currentLevel = newLevel;
  SetUp(newLevel, currentMode, false, false);
}

// The order of the tests decides: the end of Block first, then random play, then the rating
// request after level 10, and otherwise the next number. Random play therefore passes level 10
// without the rating request.
void GameController::NextLevel() {
  LevelManager* levels = Levels();
  const int blockLevels = levels ? levels->GetTotalLevel(GameMode::Block) : Controller::GetTotalLevel(GameMode::Block);
  // Past the last Block level comes the random-level offer; the other modes end by their own
  // count (FinishLevel shows their end-of-mode dialog instead of a next button).
  if (currentMode == GameMode::Block && currentLevel >= blockLevels) {
    FlowScreens::Send(FlowScreens::randomLevelsOffered, "the random-level offer");
    Close();
  } else if (GameSettings::IsRandomLevelOn() && isPlayRandom && currentMode == GameMode::Block) {
    SetUp(Controller::PickRandomLevel(blockLevels), currentMode, false, false);
  } else if (currentMode == GameMode::Block && currentLevel == 10 &&
             tk::PreferenceStore::Current()->GetInt(PrefInfo::kRate, 0) == 0) {
    StartSequence(DoShowRate());
  } else {
    SetUp(currentLevel + 1, currentMode, false, false);
  }
  // PrepareLevel zeroes these as well, but the branches that go home or wait for the rating do not
  // reach it here.
  currentEarnedCoin = 0;
  currentEarnedGem = 0;
}

tk::Sequence GameController::DoShowRate() {
  FlowScreens::Showing rating;
  FlowScreens::Send(FlowScreens::rateAsked, "the rating request", rating);
  if (rating) co_await tk::While(rating);
  // A value of 0 is what let NextLevel ask; only a 1 found after the dialog has closed brings the
  // thank-you message.
  if (tk::PreferenceStore::Current()->GetInt(PrefInfo::kRate, 0) == 1) {
    std::string text = tk::Localization::Instance() ? tk::Localization::Instance()->Get("/Rate/ThankForReviewText")
                                                    : std::string("/Rate/ThankForReviewText");
    FlowScreens::Showing thanks;
    FlowScreens::Send(FlowScreens::messageShown, "the thank-you message", text, thanks);
    if (thanks) co_await tk::While(thanks);
  }
  // The number is fixed because NextLevel starts this sequence only from Block level 10.
  SetUp(11, currentMode, false, false);
}

// Refused while a result is on its way. The restart goes through SetUp, so a map that no longer
// loads sends the player home, and the advertisement is requested after the level has been set up
// again.
void GameController::Retry() {
  if (RefusedWhilePending("Retry")) return;
  SetUp(currentLevel, currentMode, false, false);
  currentEarnedCoin = 0;
  currentEarnedGem = 0;
  if (MasterControl::Instance) MasterControl::Instance->ShowInterstitialAd(nullptr);
}

// Moves on without recording a win or paying anything, unlike QuickSkip2.
void GameController::QuickSkip() {
  canDrawPin = true;
  isLevelDone = false;
  SetUp(currentLevel + 1, currentMode, false, false);
}

// Counts the current level as won, pays for it and moves on without a win screen. In IQ, skipping
// a level that already has stars leaves the saved next level where it is.
void GameController::QuickSkip2() {
  isLevelDone = false;
  RecordWin(/*iqReplayMovesOn=*/false);
  // Paid before NextLevel, because setting up the next level zeroes both amounts.
  Wallet::AddCoins(currentEarnedCoin);
  Wallet::AddGems(currentEarnedGem);
  if (currentMode == GameMode::Block || currentLevel < Controller::GetMaxLevel(currentMode))
    NextLevel();
  else
    FlowScreens::Send(FlowScreens::modeFinishedPaid, "the end-of-mode screen", currentMode);  // paid above
  // Names the level that NextLevel may just have set up.
  LogEvent("SKIP_" + AnalyticsManager::GetLevel(currentLevel));
}

// An unsuccessful ad changes nothing. On success the win goes through the map's Finish, with
// isInstantWin set beforehand so that code run by Finish can see it; SetUp clears it for the next
// level.
void GameController::OnSkipRewarded(bool success) {
  if (!success) return;
  isInstantWin = true;
  if (LevelMap* map = SelectedMap()) map->Finish();
  LogEvent("REWARDAD_SKIP_" + AnalyticsManager::GetLevel(currentLevel));
}

void GameController::Close() {
  if (RefusedWhilePending("Close")) return;
  // Leaving the level closes its pause menu (left open beneath the settings dialog).
  FlowScreens::Send(FlowScreens::pauseClosed, "closing the pause menu");
  // A time scale changed during the level would otherwise carry over to the home screen.
  if (tk::Scene* s = scene()) s->time().timeScale = 1;
  SetAmbient(false);
  if (LevelMap* map = SelectedMap()) {
    map->Deactive();
    // Some level kinds keep one map for the whole run; those are only deactivated, the others
    // destroyed. The level manager is cleared afterwards in both cases, so the map must be handled
    // first. Levels() cannot be null here, since SelectedMap found a map through it.
    if (!map->Kind().MapLivesForTheRun()) Destroy(map->gameObject());
    Levels()->Clear();
  }
  FlowScreens::Send(FlowScreens::headsUpClosed, "closing the heads-up panel");
  Clear();
  if (Controller::Instance) {
    Controller::Instance->SetUpHome();
  } else {
    // SetUpHome clears this latch itself; without a Controller it has to be done here.
    isLevelDone = false;
    FlowScreens::Send(FlowScreens::homeOpened, "the home screen");
  }
}

void GameController::ToLevelMenu() {
  // Tested here although Close tests it too: Close returns nothing, so its refusal would go
  // unnoticed and the grid would open over a running level.
  if (RefusedWhilePending("ToLevelMenu")) return;
  // The level grid opens over the home screen: the grid of the mode being played.
  const GameMode mode = currentMode;
  Close();
  // A mode other than Block that has no levels opens no grid, and the player stays on the home
  // screen.
  if (mode == GameMode::Block || Controller::GetTotalLevel(mode) > 0)
    FlowScreens::Send(FlowScreens::levelGridOpened, "the level grid", mode);
}

void GameController::Clear() {
  FlowScreens::Send(FlowScreens::headsUpCleared, "clearing the heads-up panel");
  if (LevelMap* map = SelectedMap()) map->Deactive();
}

void GameController::CheckHint() {
  if (HintManager::Instance) HintManager::Instance->ShowHint(currentLevel, currentMode);
}

void GameController::ActiveUI() {
  FlowScreens::Send(FlowScreens::headsUpActive, "the heads-up panel");
}

// Aims a little below the figure's position: a figure at (1, 2) puts the zoom point at (1, 1.75).
// A null or vanished figure is ignored.
void GameController::ZoomInCharacter(tk::Ref<tk::GameObject> figure) {
  if (!figure) return;
  tk::Vec2 p = figure->transform().localPosition();
  if (CameraShake::Instance) CameraShake::Instance->ZoomIn({p.x, p.y - 0.25f}, 2.5f);
}

// Gives one heart for each full REFILLTIME minutes since the saved time, up to 3. The saved time
// moves on only by the periods counted, so the remainder is kept: if REFILLTIME were 30, 70
// minutes would give 2 hearts, move the time by 60 and leave 10 toward the next.
void GameController::CheckHeart() {
  tk::DateTime last = PrefInfo::GetLastDieTime();
  int64_t minutes = tk::SecondsBetween(last, tk::Clock::Now()) / 60;
  int gained = int(minutes / REFILLTIME);
  PrefInfo::SetHeart(std::min(PrefInfo::GetHeart() + gained, 3));
  PrefInfo::SetLastDieTime(last.AddSeconds(int64_t(gained) * REFILLTIME * 60));
}

void GameController::OnChanged() { SetAmbient(!GameSettings::IsLowSettings()); }
