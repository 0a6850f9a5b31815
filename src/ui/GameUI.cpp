/*
 * Runs the heads-up panel of a level: title, hint counter, enemy progress, health bars, quick
 * messages and the bottom buttons. Level and flow signals drive it, and its handlers act only
 * while this panel is Instance. PostInit binds the children, SetUp arranges them for a mode, and
 * Update refreshes the buttons and the progress bar each frame. When a level ends, a timed
 * sequence waits, opens the matching result panel, reports to GameController and then closes this
 * panel. Hints and skips may pass through a rewarded ad, whose answer is checked against the
 * current level when it arrives.
 */
#include "ui/GameUI.h"

#include <algorithm>

#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "flow/Controller.h"
#include "flow/FlowScreens.h"
#include "flow/GameController.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/levels/LevelScreens.h"
#include "meta/gifts/RandomCratePanel.h"
#include "meta/selection/FinishChallengePanel.h"
#include "mechanics/hints/HintManager.h"
#include "platform/core/Log.h"
#include "platform/text/Localization.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterAdsController.h"
#include "services/MasterControl.h"
#include "state/PrefInfo.h"
#include "ui/ResultPanel.h"
#include "ui/ResultPanelFail.h"
#include "ui/framework/ScreenBinding.h"
#include "ui/framework/BackButtonController.h"

TK_REGISTER_COMPONENT(GameUI) {
  t.Field("retrySFX", &GameUI::retrySFX).Field("homeSFX", &GameUI::homeSFX);
  t.Op("SetUp", &GameUI::SetUp);
  t.Op("ShowResult", &GameUI::ShowResult);
  t.Op("ShowResultFail", &GameUI::ShowResultFail);
  t.Op("UpdateEnergy", &GameUI::UpdateEnergy);
  t.Op("InitScroll", &GameUI::InitScroll);
  t.Op("SetHP", &GameUI::SetHP).Op("ShowQuickMessage", &GameUI::ShowQuickMessage);
  t.Op("ShowRetryMessage", &GameUI::ShowRetryMessage).Op("HideQuickMessage", &GameUI::HideQuickMessage);
  t.Op("ShowModeComplete", &GameUI::ShowModeComplete);
  t.Op("CheckHintAmount", &GameUI::CheckHintAmount).Op("CheckAd", &GameUI::CheckAd);
  t.Op("OpenPause", &GameUI::OpenPause).Op("Retry", &GameUI::Retry).Op("ToHome", &GameUI::ToHome);
  t.Op("ShowHint", &GameUI::ShowHint).Op("Skip", &GameUI::Skip);
}

namespace {
// An unbound child is skipped, so callers need no check of their own before PostInit has run.
void SetShown(const tk::Ref<tk::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void Play(SFX sfx, float volume) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(sfx, volume, 0);
}
void LogEvent(const std::string& name) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(name);
}
// When this is true, ShowHint and Skip grant their result without asking for an ad.
bool TestAd() { return Controller::Instance && Controller::Instance->testAD; }
}  // namespace

void GameUI::Awake() {
  if (!Instance) Instance = this;
  AnswerLevelScreens();
}

void GameUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  LeaveLevelScreens();
}

// Repeats the cleanup of OnDestroy for a panel that never received it. The connected lambdas hold
// a raw this, so they must be disconnected before the object goes.
GameUI::~GameUI() {
  if (Instance == this) Instance = nullptr;
  LeaveLevelScreens();
}

// Called from both Awake and PostInit. Disconnecting first keeps a second call from leaving two
// answers to one signal, which would, for example, start the result sequence twice.
void GameUI::AnswerLevelScreens() {
  LeaveLevelScreens();
  screenConnections_[0] = LevelScreens::contextMade.Connect([this](LevelContext& ctx) {
    if (Instance == this) ctx.SetHeadsUp(this, this);
  });
  screenConnections_[1] = LevelScreens::levelShown.Connect([this] {
    if (Instance == this) InitScroll();
  });
  // A hidden panel can ignore the change because SetUp calls CheckHintAmount after showing it.
  screenConnections_[2] = LevelScreens::hintsChanged.Connect([this] {
    if (Instance == this && gameObject()->activeInHierarchy()) CheckHintAmount();
  });
  screenConnections_[3] = LevelScreens::quickMessage.Connect([this](const std::string& key, bool offerRetry) {
    if (Instance != this) return;
    // The sender gives only a text key, translated here. A message offering a retry stays up,
    // while the other kind hides itself after kQuickMessageTime.
    if (offerRetry)
      ShowRetryMessage(Localize(key));
    else
      ShowQuickMessage(Localize(key));
  });
  AnswerFlow();
}

void GameUI::AnswerFlow() {
  // Each answers only while this is the heads-up panel.
  auto mine = [this](auto act) {
    // Instance is tested at each call, not when connecting, so a panel that loses the role goes
    // quiet without disconnecting. Arguments are passed by value, so a signal that expects an
    // answer through a reference cannot use this wrapper.
    return [this, act](auto... args) {
      if (Instance == this) act(args...);
    };
  };
  // The pointer moves one slot per connection, so a signal added below also needs room in
  // flowConnections_.
  tk::Connection* c = flowConnections_;
  *c++ = FlowScreens::headsUpSetUp.Connect(mine([this](int level, GameMode mode) { SetUp(level, mode); }));
  *c++ = FlowScreens::headsUpActive.Connect(mine([this] { Active(); }));
  *c++ = FlowScreens::headsUpCleared.Connect(mine([this] { Deactive(); }));
  *c++ = FlowScreens::headsUpClosed.Connect(mine([this] { Close(); }));
  *c++ = FlowScreens::winShown.Connect(mine([this](int level, int coin, int gem) { ShowResult(level, coin, gem); }));
  *c++ = FlowScreens::lossShown.Connect(mine([this](int level, int coin) { ShowResultFail(level, coin); }));
  *c++ = FlowScreens::modeComplete.Connect(
      mine([this](GameMode mode, int coin, int gem) { ShowModeComplete(mode, coin, gem); }));
  *c++ = FlowScreens::energyShown.Connect(mine([this](int energy) { UpdateEnergy(energy); }));
}

void GameUI::LeaveLevelScreens() {
  for (tk::Connection& c : screenConnections_) c.Disconnect();
  for (tk::Connection& c : flowConnections_) c.Disconnect();
}

tk::Status GameUI::PostInit() {
  // Takes the role even when another panel holds it, whereas Awake claims it only when it is free.
  // The previous holder's answers then stop, since they compare Instance with themselves.
  Instance = this;
  AnswerLevelScreens();  // a panel initialised hidden has not woken yet
  // A level's screen is laid out for the whole height: the banner gives way while it shows.
  if (MasterAdsController* ads = MasterControl::Instance ? MasterControl::Instance->adsController.get() : nullptr)
    ads->holdBanner = [] { return Instance && Instance->gameObject()->activeInHierarchy(); };
  constexpr std::string_view kScreen = "screens/GameUI.json";
  tk::GameObject& root = *gameObject();
  // All the bindings in this list run before the first status is examined. One missing child
  // therefore does not keep the later ones in the list from being bound, but the first error is
  // returned and the button and health bar loops below are not reached.
  for (tk::Status s : {
      ScreenBinding::Bind(root, levelText, "Top/Normal/TitleCard/LevelText", kScreen),
      ScreenBinding::Bind(root, challengeLevelText, "Top/Challenge/ChallengeCard/ChallengeLevelText", kScreen),
      ScreenBinding::Bind(root, modeText, "Top/Challenge/ChallengeCard/ModeText", kScreen),
      ScreenBinding::Bind(root, questionText, "Top/IQ/QuestionCard/QuestionText", kScreen),
      ScreenBinding::Bind(root, energyText, "Top/IQBar/EnergyText", kScreen),
      ScreenBinding::Bind(root, totalHintText, "Bottom/Hint/AmountHint/TotalHintText", kScreen),
      ScreenBinding::Bind(root, messageText, "QuickMessage/MessageText", kScreen),
      ScreenBinding::BindObject(root, progressObj, "Top/Normal/Progress", kScreen),
      ScreenBinding::Bind(root, progressFill, "Top/Normal/Progress/ProgressFill", kScreen),
      ScreenBinding::BindObject(root, normalObj, "Top/Normal", kScreen),
      ScreenBinding::BindObject(root, challengeObj, "Top/Challenge", kScreen),
      ScreenBinding::BindObject(root, iqObj, "Top/IQ", kScreen),
      ScreenBinding::BindObject(root, iqBarObj, "Top/IQBar", kScreen),
      ScreenBinding::BindObject(root, heartBtnObj, "Top/HeartBtn", kScreen),
      ScreenBinding::BindObject(root, hintObj, "Bottom/Hint", kScreen),
      ScreenBinding::BindObject(root, adHintObj, "Bottom/Hint/AdHint", kScreen),
      ScreenBinding::BindObject(root, amountHintObj, "Bottom/Hint/AmountHint", kScreen),
      ScreenBinding::BindObject(root, hpPanel, "HPPanel", kScreen),
      ScreenBinding::BindObject(root, hpPanel2, "HPPanel2", kScreen),
      ScreenBinding::BindObject(root, bottom, "Bottom", kScreen),
      ScreenBinding::BindObject(root, quickMessagePanel, "QuickMessage", kScreen),
      ScreenBinding::BindObject(root, quickRetryObj, "QuickMessage/RetryBtn", kScreen),
      ScreenBinding::Bind(root, scrollBar, "ScrollBar", kScreen)})
    if (!s) return s;
  levelButtons.resize(4);
  const char* buttons[] = {"Bottom/Home", "Bottom/Retry", "Bottom/Hint", "Bottom/Skip"};
  for (size_t i = 0; i < levelButtons.size(); ++i)
    if (tk::Status s = ScreenBinding::Bind(root, levelButtons[i], buttons[i], kScreen); !s) return s;
  // The position in this list is the index that SetHP takes: 0 and 1 lie under HPPanel, 2 and 3
  // under HPPanel2. Reordering the paths would send health to the wrong bar.
  statPanels.resize(4);
  const char* stats[] = {"HPPanel/Stat0", "HPPanel/Stat1", "HPPanel2/Stat2", "HPPanel2/Stat3"};
  for (size_t i = 0; i < statPanels.size(); ++i)
    if (tk::Status s = ScreenBinding::Bind(root, statPanels[i], stats[i], kScreen); !s) return s;
  return {};
}

// Without a localization service the key itself is returned, so a label is still filled.
std::string GameUI::Localize(const std::string& key) {
  tk::Localization* loc = tk::Localization::Instance();
  return loc ? loc->Get(key) : key;
}

std::string GameUI::LevelText(int level) { return Localize("/Common/LevelText") + " " + AnalyticsManager::GetLevel(level); }

// The first matching flag wins, so a map marked both boss and chest gets GameText0. In Block mode
// the chest flag is ignored and such a map falls through to GameText1, as does a null map.
std::string GameUI::KindKey(const LevelMap* map, GameMode mode) {
  if (!map) return "/Common/GameText1";
  if (map->isBossLevel) return "/Common/GameText0";
  if (map->isDragonLevel) return "/Common/GameText3";
  if (map->isPrincess) return "/Common/GameText2";
  if (mode != GameMode::Block && map->isChestLevel) return "/Common/GameText9";
  return "/Common/GameText1";
}

std::string GameUI::Title(int level, const std::string& kindKey) {
  return LevelText(level) + " - <color=#FFE636>" + Localize(kindKey) + "</color>";
}

std::string GameUI::Title(int level, GameMode mode) {
  return Title(level, KindKey(GameController::Instance ? GameController::Instance->SelectedMap() : nullptr, mode));
}

// Exactly one top section is shown: normalObj for Block, iqObj with its bar for IQ, and
// challengeObj for every other mode. Text and counters are refreshed after Show.
void GameUI::SetUp(int level, GameMode mode) {
  const bool iq = mode == GameMode::IQ, block = mode == GameMode::Block;
  if (questionText) questionText->gameObject()->SetActive(iq);
  SetShown(iqObj, iq);
  SetShown(iqBarObj, iq);
  SetShown(progressObj, false);
  // Forgetting the counted GroupManager makes Update begin a new count, even if the next level's
  // manager were to sit at the same address.
  progressOf_ = nullptr;
  enemiesAtStart_ = 0;
  if (progressFill) progressFill->SetFillAmount(0);
  SetShown(challengeObj, !block && !iq);
  SetShown(normalObj, block);
  Show();
  LevelMap* map = GameController::Instance ? GameController::Instance->SelectedMap() : nullptr;
  // With no map selected the hint button is shown; otherwise the map's kind decides.
  SetShown(hintObj, !map || map->Kind().ShowsHintButton());
  CheckHintAmount();
  CheckAd();
  HideQuickMessage();
  const std::string title = Title(level, mode);
  if (block) {
    if (levelText) levelText->SetText(title);
    SetShown(progressObj, true);
  } else {
    if (challengeLevelText) challengeLevelText->SetText(title);
    // The remainder keeps the index inside the name table for any mode value.
    if (modeText) modeText->SetText(Controller::MODE_NAMES[size_t(mode) % Controller::MODE_NAMES.size()]);
  }
}

// Returns the defeated share: 8 at the start and 6 left give 2/8 = 0.25. A start count of zero
// returns 0 before the division, and the clamp holds the result between 0 and 1 if more enemies
// are left than were counted.
float GameUI::Progress(int enemiesAtStart, int enemiesLeft) {
  if (enemiesAtStart <= 0) return 0;
  return std::clamp(float(enemiesAtStart - enemiesLeft) / float(enemiesAtStart), 0.f, 1.f);
}

// The buttons are handled before the early return, so they follow the level's state in modes
// without a progress bar too.
void GameUI::Update() {
  const bool open = LevelButtonsOpen();
  // Only a button whose state differs is touched, so SetInteractable is not called every frame.
  for (auto& button : levelButtons)
    if (button && button->interactable != open) button->SetInteractable(open);
  if (!progressFill || !progressObj || !progressObj->activeInHierarchy()) return;
  GameController* gc = GameController::Instance;
  LevelMap* map = gc ? gc->SelectedMap() : nullptr;
  LevelContext* play = map ? map->Context() : nullptr;
  GroupManager* groups = play ? play->FindGroups() : nullptr;
  int left = 0;
  // Counts groups, not single fighters; empty entries and allies are left out. Without a
  // GroupManager the count stays 0 and the bar stays empty.
  if (groups)
    for (auto& g : groups->GetGroups())
      if (g && !g->isAlly) ++left;
  if (groups != progressOf_) {  // a new play: count from its crowds
    progressOf_ = groups;
    enemiesAtStart_ = 0;
  }
  // The largest count seen serves as the start. If 3 groups are found and then 5, the start
  // becomes 5 and the bar stays at 0; when 3 are left, it shows 2/5 = 0.4.
  enemiesAtStart_ = std::max(enemiesAtStart_, left);  // crowds register a frame after they start
  progressFill->SetFillAmount(Progress(enemiesAtStart_, left));
}

void GameUI::CheckAd() {
  SetShown(heartBtnObj, false);
  if (bottom) bottom->transform().SetLocalPosition({0, 0});
}

// HintManager's total is preferred, with the saved balance as the fallback. SpendHint makes the
// same choice, so reading and spending use the same source.
int GameUI::HintCount() { return HintManager::Instance ? HintManager::Instance->GetTotalHint() : PrefInfo::GetHint(); }

void GameUI::SpendHint() {
  if (HintManager::Instance)
    HintManager::Instance->AddHint(-1);  // saves the balance and refreshes this counter
  else
    PrefInfo::SetHint(PrefInfo::GetHint() - 1);
}

// One of the two badges is always chosen: the ad badge at zero or below, the amount badge from 1
// upwards. This matches the test in ShowHint that decides between an ad and the balance.
void GameUI::CheckHintAmount() {
  const int n = HintCount();
  SetShown(adHintObj, n <= 0);
  SetShown(amountHintObj, n > 0);
  if (totalHintText) totalHintText->SetText(std::to_string(n));
}

// Closed while an outcome is pending, and open when there is no GameController. The button
// handlers test this themselves as well, because interactable is only brought up to date in Update
// and handlers can also be called as registered operations.
bool GameUI::LevelButtonsOpen() {
  return !GameController::Instance || !GameController::Instance->IsOutcomePending();
}

// A hint is paid for once per level and mode. If it is already marked in PrefInfo it is shown at
// once; otherwise it is obtained through test mode, an ad or the balance, marked, and shown by
// calling this method again.
void GameUI::ShowHint() {
  GameController* gc = GameController::Instance;
  if (!gc || !LevelButtonsOpen()) return;
  const int level = gc->currentLevel;
  const GameMode mode = gc->currentMode;
  if (PrefInfo::IsHint(level, mode)) {
    if (HintManager::Instance) HintManager::Instance->ShowHint(level, mode);
    return;
  }
  const std::string suffix = std::to_string(int(mode)) + "_" + AnalyticsManager::GetLevel(level);
  if (HintCount() <= 0) {
    if (TestAd()) {
      // The mark has to be stored before the repeated call, which then takes the IsHint branch
      // above instead of coming back here.
      PrefInfo::SetHint(level, mode, 1);
      ShowHint();
      return;
    }
    if (!MasterControl::Instance) return;
    // The ad answers later, when this panel may be gone. The reference is tested before use, and
    // level and mode are copied so that the reward belongs to the level where the ad was
    // requested.
    tk::Ref<GameUI> self(this);
    MasterControl::Instance->ShowRewardedAd([self, level, mode, suffix](bool ok) {
      if (!ok) return;
      // Saved before the level is compared, so a player who has moved on still owns the hint and
      // finds it unlocked on returning.
      PrefInfo::SetHint(level, mode, 1);
      GameController* now = GameController::Instance;
      // Shown only when the player is still in the level the hint was bought for.
      if (self && now && now->currentLevel == level && now->currentMode == mode) self->ShowHint();
      LogEvent("WATCHAD_SHOWHINT_" + suffix);
    });
    return;
  }
  // The hint is spent before the level is marked as unlocked, and the counter is refreshed here
  // because the path without HintManager does not do it.
  SpendHint();
  CheckHintAmount();
  PrefInfo::SetHint(level, mode, 1);
  ShowHint();
  LogEvent("USEHINT_SHOWHINT_" + suffix);
}

void GameUI::Skip() {
  GameController* gc = GameController::Instance;
  if (!gc || !LevelButtonsOpen()) return;
  if (TestAd()) {
    gc->QuickSkip();  // canDrawPin set, isLevelDone cleared, the next level set up
    return;
  }
  if (!MasterControl::Instance) return;
  const int level = gc->currentLevel;
  const GameMode mode = gc->currentMode;
  // Captures only the level and mode, not the panel, so the answer can be handled after the panel
  // has gone. GameController is looked up again for the same reason.
  MasterControl::Instance->ShowRewardedAd([level, mode](bool ok) {
    GameController* now = GameController::Instance;
    // A late answer after the player left that level wins nothing.
    if (!ok || !now || now->currentLevel != level || now->currentMode != mode || now->isLevelDone) return;
    now->OnSkipRewarded(true);
  });
}

void GameUI::Retry() {
  if (!LevelButtonsOpen()) return;
  if (GameController::Instance) GameController::Instance->Retry();
  Play(retrySFX, 1);
}

void GameUI::ToHome() {
  if (!LevelButtonsOpen()) return;
  if (GameController::Instance) GameController::Instance->Close();
}

// Closes the level through the same call as ToHome and adds the home sound.
void GameUI::OpenPause() {
  if (!LevelButtonsOpen()) return;
  if (GameController::Instance) GameController::Instance->Close();
  Play(homeSFX, 1);
}

// Clears what the previous level left: both health panels are hidden until SetHP asks for one, and
// the scroll bar ends up hidden and empty.
void GameUI::InitScroll() {
  HideHP();
  if (scrollBar) {
    scrollBar->SetFillAmount(1);
    scrollBar->gameObject()->SetActive(false);
    scrollBar->SetFillAmount(0);
  }
}

void GameUI::HideHP() {
  SetShown(hpPanel, false);
  SetShown(hpPanel2, false);
}

// Switches on the holder that belongs to the index, because InitScroll hid both: below 2 is
// hpPanel, otherwise hpPanel2.
void GameUI::SetHP(float hp, float total, int index, bool isAuto, float limit, float delay) {
  if (index < 2) SetShown(hpPanel, true);
  else SetShown(hpPanel2, true);
  // An index without a bound bar is logged and dropped. Before PostInit the list is empty, so
  // every index ends here.
  if (index < 0 || index >= int(statPanels.size()) || !statPanels[index]) {
    tk::Log::Warn("ui", "GameUI.SetHP: no health bar " + std::to_string(index));
    return;
  }
  statPanels[index]->SetAuto(hp, total, isAuto, limit, index == 2, delay);
}

void GameUI::ShowQuickMessage(std::string message) {
  SetShown(quickMessagePanel, true);
  SetShown(quickRetryObj, false);
  if (messageText) messageText->SetText(std::move(message));
  // The countdown of an earlier message must stop first, or it would hide this one before its full
  // time.
  StopSequence(quickHide_);
  quickHide_ = StartSequence(DoHideQuickMessage());
}

// No countdown is started, and a running one is stopped, so the message and its retry button stay
// until HideQuickMessage or a newer message. It is ignored once the outcome is pending, when
// retrying is closed.
void GameUI::ShowRetryMessage(std::string message) {
  if (!LevelButtonsOpen()) return;
  StopSequence(quickHide_);
  SetShown(quickMessagePanel, true);
  SetShown(quickRetryObj, true);
  if (messageText) messageText->SetText(std::move(message));
}

// Stopping the countdown matters as much as hiding: left running, it could cut short a message
// shown soon afterwards.
void GameUI::HideQuickMessage() {
  StopSequence(quickHide_);
  SetShown(quickRetryObj, false);
  SetShown(quickMessagePanel, false);
}

tk::Sequence GameUI::DoHideQuickMessage() {
  co_await tk::Wait(kQuickMessageTime);
  SetShown(quickMessagePanel, false);
}

void GameUI::UpdateEnergy(int current) {
  if (energyText) energyText->SetText(std::to_string(current));
}

void GameUI::Show() { Active(); }

void GameUI::Active() { gameObject()->SetActive(true); }

// Only starts the closing animation; the object is switched off by Deactive.
void GameUI::Hide() {
  if (ani) ani->SetTrigger("Close");
}

void GameUI::Deactive() {
  // The close sound only when the panel really closes (the level controller clears it often).
  if (gameObject()->activeSelf()) PlaySound(PanelSound::Close, 0.5f);
  if (BackButtonController::Instance) BackButtonController::Instance->UnRegister(this);
  gameObject()->SetActive(false);
}

void GameUI::Close() { Deactive(); }

void GameUI::ShowResult(int level, int earnedCoin, int earnedGem) {
  StartSequence(DoShowResult(level, earnedCoin, earnedGem));
}

// The arguments are plain values copied into the coroutine, so they remain valid through the wait
// after ShowResult has returned.
tk::Sequence GameUI::DoShowResult(int level, int earnedCoin, int earnedGem) {
  co_await tk::Wait(1.5f);
  Play(SFX::clap, 1);
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
  HideQuickMessage();
  // A first win pays a gem; after every fifth Block level the crate room comes first, and its
  // close opens the win screen.
  const GameMode mode = GameController::Instance ? GameController::Instance->currentMode : GameMode::Block;
  // A gem among the earnings stands for a first win in this test. When the crate panel is opened,
  // ResultPanel is not opened here.
  if (RandomCratePanel::Instance && RandomCratePanel::OfferedAfter(level, mode, earnedGem > 0))
    RandomCratePanel::Instance->SetUp(true);
  else if (ResultPanel::Instance)
    ResultPanel::Instance->SetUp(level, earnedCoin, earnedGem);
  // Reported whichever panel was opened, and also when neither exists.
  if (GameController::Instance) GameController::Instance->OnResultShown();
  LeaveLevelUnder();
}

// The map is hidden only after kScreenCoverTime, while this panel goes at once.
void GameUI::LeaveLevelUnder() {
  // The screen fades in over the level: every frame shows one or the other, never an empty sky.
  if (GameController::Instance) GameController::Instance->HideMapAfter(kScreenCoverTime);
  Deactive();
}

void GameUI::ShowModeComplete(GameMode mode, int earnedCoin, int earnedGem) {
  StartSequence(DoShowModeComplete(mode, earnedCoin, earnedGem));
}

// Waits 1.5 seconds as a win does, but plays no clap or fireworks and does not ask for the map to
// be hidden.
tk::Sequence GameUI::DoShowModeComplete(GameMode mode, int earnedCoin, int earnedGem) {
  co_await tk::Wait(1.5f);
  HideQuickMessage();
  if (FinishChallengePanel::Instance) FinishChallengePanel::Instance->SetUp(mode, earnedCoin, earnedGem);
  if (GameController::Instance) GameController::Instance->OnResultShown();
  // The level stays, dimmed under the panel; the level's buttons go with this panel.
  Deactive();
}

void GameUI::ShowResultFail(int level, int) {
  if (GameController* gc = GameController::Instance) {
    // Cleared at once, before the sequence starts, so nothing reading the earnings during the
    // one-second wait finds a reward for a lost level.
    gc->currentEarnedCoin = 0;
    gc->currentEarnedGem = 0;
  }
  StartSequence(DoShowResultFail(level));
}

// The order is the same as for a win: the result panel opens first, then the controller is told,
// and this panel leaves last.
tk::Sequence GameUI::DoShowResultFail(int level) {
  co_await tk::Wait(1.0f);
  HideQuickMessage();
  if (ResultPanelFail::Instance) ResultPanelFail::Instance->SetUp(level);
  if (GameController::Instance) GameController::Instance->OnResultShown();
  LeaveLevelUnder();
}
