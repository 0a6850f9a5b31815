/*
 * Runs the flow between start-up, the home screen and a level. Awake claims the shared instance,
 * seeds saved values and starts DelaySetUp, which opens the home screen unless a level was
 * requested meanwhile. PlayChallenge checks and prepares a level, then PrepareLevel hands it to
 * GameController after a short delay. Screens are reached through FlowScreens messages, and the
 * static helpers derive level limits from saved progress and the level totals.
 */
#include "flow/Controller.h"

#include "services/MasterControl.h"

#include <algorithm>

#include "flow/FlowScreens.h"
#include "flow/GameController.h"
#include "flow/GameLoader.h"
#include "flow/LevelManager.h"
#include "platform/app/AppInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "services/LocalNotificationManager.h"
#include "presentation/sound/SoundManager.h"
#include "state/GameSettings.h"
#include "state/Wallet.h"
#include "state/PrefInfo.h"

namespace {
std::string Localized(const std::string& key) {
  // Without a localization instance the key itself is returned, so callers still get a text.
  return tk::Localization::Instance() ? tk::Localization::Instance()->Get(key) : key;
}
}  // namespace

TK_REGISTER_COMPONENT(Controller) {
  t.Field("isTest", &Controller::isTest)
      .Field("testLevel", &Controller::testLevel)
      .Field("testAD", &Controller::testAD)
      .Field("enMats", &Controller::enMats)
      .Field("koMats", &Controller::koMats)
      .Field("viMats", &Controller::viMats)
      .Field("loadingObj", &Controller::loadingObj)
      .Field("iqUnlockLevel", &Controller::iqUnlockLevel);
  t.Op("PlayChallenge", &Controller::PlayChallenge).Op("PrepareLevel", &Controller::PrepareLevel);
  t.Op("SetUpHome", &Controller::SetUpHome).Op("SetUp", &Controller::SetUp);
  t.Op("OnLanguageChanged", &Controller::OnLanguageChanged).Op("QuickSkip", &Controller::QuickSkip);
  t.Op("GetMaterial", &Controller::GetMaterial);
  t.StaticOp("GetTotalLevel", &Controller::GetTotalLevel).StaticOp("GetMaxNormalLevel", &Controller::GetMaxNormalLevel);
  t.StaticOp("GetMaxLevel", &Controller::GetMaxLevel).StaticOp("GetUnlockIndex", &Controller::GetUnlockIndex);
}

void Controller::Awake() {
  tk::AppInfo::SetTargetFrameRate(60);
  if (!Instance) {
    Instance = this;
    tk::PreferenceStore* store = tk::PreferenceStore::Current();
    // The stored flag makes this a one-time grant; later starts with testLevel on keep whatever
    // progress and coins were saved since.
    if (testLevel && store->GetInt(PrefInfo::kTestTestLevel, 0) == 0) {
      store->SetInt(PrefInfo::kTestTestLevel, 1);
      Wallet::SetCoins(999999);
      PrefInfo::SetTotalUnlockedLevel(119, GameMode::Block);
    }
    if (store->GetInt(PrefInfo::kGemCheck, 0) == 0) {
      // One gem per Block level already won, once.
      store->SetInt(PrefInfo::kGemCheck, 1);
      // The unlocked level is one ahead of the levels won: a saved value of 12 gives 11 gems.
      Wallet::SetGems(PrefInfo::GetTotalUnlockedLevel(GameMode::Block) - 1);
    }
    // The loader's time (its waits and the staged building of this scene) is part of the wait.
    if (GameLoader* loader = scene()->FindFirst<GameLoader>()) startUpFrom_ = loader->startedAt;
    StartSequence(DelaySetUp());
  }
  // From here on the code runs for a second Controller too, and after the grants above, so
  // testAD's amounts replace them.
  MasterControl::testAD = testAD;  // rewarded ads grant at once under the developer switch
  if (testAD) {
    Wallet::SetGems(9999);
    Wallet::SetCoins(9999);
  }
}

void Controller::OnDestroy() {
  // A duplicate that goes away must not clear the instance another Controller holds.
  if (Instance != this) return;
  Instance = nullptr;
}

tk::Sequence Controller::DelaySetUp() {
  if (loadingObj) loadingObj->SetActive(true);
  co_await tk::NextFrame();
  if (!startUpFrom_) startUpFrom_ = scene()->time().time;  // no loader: the wait starts now
  if (tk::Localization* texts = tk::Localization::Instance()) languageChanged_ = texts->Connect([this] { OnLanguageChanged(); });
  // Called by hand once, because the connection only reports later changes and the mode names are
  // needed now.
  OnLanguageChanged();
  // Waits just for what is left of kSetUpDelay: if 1 s has passed since the loader started, the
  // wait is 1 s shorter, and with nothing left it is skipped.
  if (const double left = kSetUpDelay - (scene()->time().time - *startUpFrom_); left > 0) co_await tk::Wait(float(left));
  // (No memory collection to run: ownership frees everything as it goes.)
  // A level asked for meanwhile (a script, a level started from the command line) keeps the
  // screen: the home screen would otherwise open over it.
  if (!levelRequested_) SetUpHome();
  co_await tk::NextFrame();
  if (loadingObj) loadingObj->SetActive(false);
  if (LocalNotificationManager::Instance) LocalNotificationManager::Instance->Init();
}

void Controller::OnLanguageChanged() {
  // Entry 0 comes from the key "Common/Mode0", entry 1 from "Common/Mode1" and so on; the table is
  // rewritten in place.
  for (size_t i = 0; i < MODE_NAMES.size(); ++i) MODE_NAMES[i] = Localized("Common/Mode" + std::to_string(i));
}

// Ends in one of three ways: the level number is past the total, the level fails to prepare, or
// the launch begins. The first two tell the home screen to stay, and each shows the player a
// message.
void Controller::PlayChallenge(int level, GameMode mode) {
  auto stayHome = [] { FlowScreens::Send(FlowScreens::homeKept, "keeping the home screen up"); };
  if (GetTotalLevel(mode) < level) {
    tk::Log::Info("flow", "level " + std::to_string(level) + " of " + std::string(GameModeName(mode)) + " does not exist");
    FlowScreens::Send(FlowScreens::endOfContent, "the end-of-content screen", Localized("/Message/ComingSoonText"));
    stayHome();
    return;
  }
  // Load now: a level that cannot be loaded keeps the player on the home screen.
  if (LevelManager* levels = LevelManager::Instance; levels && !levels->Prepare(level, mode)) {
    stayHome();
    ShowLevelUnavailable(level, mode);
    return;
  }
  if (SoundManager::Instance) SoundManager::Instance->StopMusic();
  // Set before the launch delay, so that a DelaySetUp still waiting does not open the home screen
  // over the level.
  levelRequested_ = true;
  FlowScreens::Send(FlowScreens::homeBusy, "the home screen's busy latch", true);
  PrepareLevel(level, mode);
}

void Controller::PrepareLevel(int level, GameMode mode) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::openGame, 0.6f, 0);
  StartSequence(DoSetUpGame(level, mode));
}

tk::Sequence Controller::DoSetUpGame(int level, GameMode mode) {
  co_await tk::Wait(0.6f);
  // The home screen covers the sky until the level is there (GameController::SetUp closes it).
  if (GameController::Instance) GameController::Instance->SetUp(level, mode, false, true);
}

void Controller::SetUpHome() {
  // Clears the finished mark of the previous level before the home screen is announced.
  if (GameController::Instance) GameController::Instance->isLevelDone = false;
  FlowScreens::Send(FlowScreens::homeOpened, "the home screen");
}

void Controller::QuickSkip() {
  // Needs both developer switches, and does nothing while an end screen is up.
  if (!testLevel || !isTest) return;
  if (FlowScreens::Ask(FlowScreens::endScreenShowing, "whether an end screen is up")) return;
  if (GameController::Instance) GameController::Instance->QuickSkip();
}

std::string Controller::GetMaterial(std::string current, std::string defaultMat) const {
  const std::string lang = GameSettings::CurrentLanguage();
  // The same style index in the current language, found among the other two languages.
  auto pick = [&](const std::vector<std::string>& a, const std::vector<std::string>& b,
                  const std::vector<std::string>& to, size_t count) -> std::string {
    // With "kr" set and current equal to enMats[2], the result is koMats[2]. The lists are matched
    // by position, so they must keep the same order; a shorter target list or no match yields
    // defaultMat.
    for (size_t i = 0; i < count; ++i)
      if ((i < a.size() && a[i] == current) || (i < b.size() && b[i] == current))
        return i < to.size() ? to[i] : defaultMat;
    return defaultMat;
  };
  if (lang == "kr") return pick(enMats, viMats, koMats, enMats.size());
  if (lang == "en") return pick(koMats, viMats, enMats, koMats.size());
  if (lang == "vi") return pick(koMats, enMats, viMats, koMats.size());
  return defaultMat;
}

// Without a LevelManager the built-in totals answer, and a mode beyond that table counts as
// unlimited.
int Controller::GetTotalLevel(GameMode mode) {
  if (LevelManager::Instance) return LevelManager::Instance->GetTotalLevel(mode);
  size_t i = size_t(mode);
  return i < LevelManager::kDefaultTotalLevels.size() ? LevelManager::kDefaultTotalLevels[i] : LevelManager::kNoLimit;
}

int Controller::NextLevelToPlay(GameMode mode) {
  const int saved = PrefInfo::GetTotalUnlockedLevel(mode);
  // With 50 levels, a saved 80 becomes 51, one past the end, which means that every level is done.
  // The max keeps the upper bound at 1 or more, as std::clamp needs bounds in order.
  return std::clamp(saved, 1, std::max(0, GetTotalLevel(mode)) + 1);
}

// Pulls the one-past-the-end value back to a real level, 51 to 50 in a mode of 50, and never goes
// below 1.
int Controller::CurrentLevelOf(GameMode mode) { return std::max(1, std::min(NextLevelToPlay(mode), GetTotalLevel(mode))); }

int Controller::PickRandomLevel(int blockLevels) {
  // Skips the opening levels when there are enough others; with kRandomFirstLevel or fewer the
  // draw starts at 1.
  const int first = blockLevels > kRandomFirstLevel ? kRandomFirstLevel : 1;
  // Covers zero or one level, where there is no range to draw from.
  if (blockLevels <= first) return 1;
  return tk::Random::Global().Range(first, blockLevels);
}

void Controller::ShowLevelUnavailable(int level, GameMode mode) {
  tk::Log::Error("flow", "level " + std::to_string(level) + " of " + std::string(GameModeName(mode)) +
                             " cannot be played; back to the home screen");
  GameController* gc = GameController::Instance;
  // Leave whatever was on screen (a level, a result screen) for the home screen.
  const bool atHome = FlowScreens::Ask(FlowScreens::homeShowing, "whether the home screen is up") && !(gc && gc->SelectedMap());
  if (!atHome) {
    // With a GameController, closing goes through it; otherwise the home screen is requested
    // directly.
    if (gc) gc->Close();
    else FlowScreens::Send(FlowScreens::homeOpened, "the home screen");
  }
  FlowScreens::Showing shown;
  FlowScreens::Send(FlowScreens::messageShown, "the level-unavailable message", Localized("/Message/LevelUnavailableText"), shown);
}

int Controller::GetMaxNormalLevel() {
  // One less than the level to play: with 12 unlocked of 50, the result is 11.
  return std::min(NextLevelToPlay(GameMode::Block), GetTotalLevel(GameMode::Block)) - 1;
}

int Controller::GetMaxLevel(GameMode mode) {
  // The unlock table starts at the mode with value 1, so its rows are shifted by one against
  // GameMode.
  int row = int(mode) - 1;
  // Block, Sword and IQ have no row of the unlock table: every level of them is open.
  if (row < 0 || row >= int(levelChallengeUnlock.size())) return GetTotalLevel(mode);
  int u = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
  // A threshold counts once the unlocked Block level has passed it: a cell of 10 needs 11. Three
  // such cells open 15 levels, capped at the mode's total.
  int cells = int(std::count_if(levelChallengeUnlock[size_t(row)].begin(), levelChallengeUnlock[size_t(row)].end(),
                                [u](int c) { return c < u; }));
  return std::min(5 * cells, GetTotalLevel(mode));
}

// Looks the level up in the table's first row. On a match it returns 0 with the column in index,
// and isFirst is true for even columns; otherwise it returns -1 and index is -1 as well.
int Controller::IsAtUnlockLevel(int currentLevel, bool& isFirst, int& index) {
  const auto& row = levelChallengeUnlock[0];
  // Searching from the back makes the last column win if a level appears twice.
  for (int j = int(row.size()) - 1; j >= 0; --j) {
    if (row[size_t(j)] == currentLevel) {
      index = j;
      isFirst = j % 2 == 0;
      return 0;
    }
  }
  index = -1;
  isFirst = false;
  return -1;
}

int Controller::GetUnlockIndex(int currentLevel) {
  bool isFirst = false;
  int index = -1;
  IsAtUnlockLevel(currentLevel, isFirst, index);
  // The status is ignored because index already says it: -1 means that nothing unlocks at this
  // level.
  return index;
}
