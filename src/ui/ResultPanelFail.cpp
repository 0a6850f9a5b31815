/*
 * Shows a loss and offers the ways on: retry or skip in Block mode, a small retry or a return to
 * Block in the other modes. SetUp picks the set by the controller's current mode and sets
 * canClick; the accepted button clears it, closes the panel and hands over to the controller. The
 * rewarded skip differs in that canClick stays set until the ad reports success, so the player can
 * still leave by another button in the meantime.
 */
#include "ui/ResultPanelFail.h"

#include <algorithm>

#include "flow/Controller.h"
#include "flow/GameController.h"
#include "platform/core/Random.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "state/PrefInfo.h"
#include "ui/GameUI.h"
#include "ui/ResultPanel.h"
#include "ui/framework/ScreenBinding.h"

TK_REGISTER_COMPONENT(ResultPanelFail) {
  t.Field("bgSprites", &ResultPanelFail::bgSprites).Field("canClick", &ResultPanelFail::canClick);
  t.Op("SetUp", &ResultPanelFail::SetUp).Op("Retry", &ResultPanelFail::Retry).Op("Home", &ResultPanelFail::Home);
  t.Op("PlayNormalMode", &ResultPanelFail::PlayNormalMode).Op("FreeGift", &ResultPanelFail::FreeGift);
  t.Runtime({"canClick"});
}

namespace {
void SetShown(const tk::Ref<tk::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
// Asks the running level manager first; Controller's static count stands in when there is none.
int BlockLevels() {
  if (GameController::Instance)
    if (LevelManager* levels = GameController::Instance->Levels()) return levels->GetTotalLevel(GameMode::Block);
  return Controller::GetTotalLevel(GameMode::Block);
}
// With 40 levels and an unlocked total of 41 this gives 40, so the button never names a level past
// the end.
int NextBlockLevel() { return std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), BlockLevels()); }
void LogEvent(const std::string& name) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(name);
}
}  // namespace

tk::Status ResultPanelFail::PostInit() {
  Instance = this;
  constexpr std::string_view kScreen = "screens/ResultPanelFail.json";
  tk::GameObject& root = *gameObject();
  // Every binding is tried while the list is built; the loop then returns the first failure in
  // list order.
  for (tk::Status s : {
      ScreenBinding::Bind(root, levelText, "Normal/LevelText", kScreen),
      ScreenBinding::Bind(root, levelText2, "PlayNormalBtn/LevelText2", kScreen),
      ScreenBinding::Bind(root, challengeLevelText, "Challenge/ChallengeLevelText", kScreen),
      ScreenBinding::Bind(root, modeLevelText, "Challenge/ModeLevelText", kScreen),
      ScreenBinding::BindObject(root, skipBtn, "SkipBtn", kScreen),
      ScreenBinding::BindObject(root, retryBtn, "RetryBtn", kScreen),
      ScreenBinding::BindObject(root, retrySmall, "RetrySmall", kScreen),
      ScreenBinding::BindObject(root, playNormalBtn, "PlayNormalBtn", kScreen),
      ScreenBinding::BindObject(root, normalObj, "Normal", kScreen),
      ScreenBinding::BindObject(root, challengeObj, "Challenge", kScreen),
      ScreenBinding::BindObject(root, heartBtnObj, "HeartBtn", kScreen),
      ScreenBinding::BindObject(root, progressObj, "Progress", kScreen),
      ScreenBinding::Bind(root, bgImage, "Background", kScreen),
      ScreenBinding::Bind(root, heroAnim, "Hero", kScreen),
      ScreenBinding::Bind(root, titleAnim, "TitleLogo", kScreen)})
    if (!s) return s;
  return {};
}

void ResultPanelFail::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The level argument is what the other modes display; in Block mode it is used only when there is
// no controller to give its current level.
void ResultPanelFail::SetUp(int level) {
  GameController* gc = GameController::Instance;
  const GameMode mode = gc ? gc->currentMode : GameMode::Block;
  const bool block = mode == GameMode::Block;
  canClick = true;
  giftAsked_ = false;
  SetShown(progressObj, true);
  // A mode without a sprite of its own keeps the background already there.
  if (bgImage && size_t(mode) < bgSprites.size()) bgImage->SetSprite(bgSprites[size_t(mode)]);
  if (gc) gc->canDrawPin = false;
  // Cleared before the mode's own set is switched on, so buttons from a loss in another mode do
  // not remain. heartBtnObj is not switched on again below.
  for (auto* o : {&skipBtn, &playNormalBtn, &retrySmall, &retryBtn, &heartBtnObj}) SetShown(*o, false);
  SetShown(normalObj, block);
  SetShown(challengeObj, !block);
  if (!block) {
    if (levelText2) levelText2->SetText(ResultPanel::PlayNormalLine(NextBlockLevel()));
    if (challengeLevelText) challengeLevelText->SetText(GameUI::LevelText(level));
    if (modeLevelText) modeLevelText->SetText(Controller::MODE_NAMES[size_t(mode) % Controller::MODE_NAMES.size()]);
  } else if (levelText) {
    levelText->SetText(GameUI::LevelText(gc ? gc->currentLevel : level));
  }
  Active();
  SetShown(skipBtn, block);
  SetShown(retryBtn, block);
  SetShown(playNormalBtn, !block);
  SetShown(retrySmall, !block);
  if (heroAnim) {
    heroAnim->SetSkin(std::to_string(PrefInfo::GetCurrentSkin(0)));
    // Picks one of three defeat poses. Two of them play an opening once and queue a loop behind
    // it; the default loops from the start, so it needs nothing queued.
    switch (tk::Random::Global().Range(0, 3)) {
      case 1:
        heroAnim->SetAnimation(0, "lose3", false);
        heroAnim->AddAnimation(0, "lose", true, 0);
        break;
      case 2:
        heroAnim->SetAnimation(0, "lose2", false);
        heroAnim->AddAnimation(0, "loop5", true, 0);
        break;
      default:
        heroAnim->SetAnimation(0, "lose4", true);
    }
  }
  if (titleAnim) {
    titleAnim->SetAnimation(0, "logo2", false);
    titleAnim->AddAnimation(0, "logo_idle", true, 0);
  }
}

void ResultPanelFail::Retry() {
  if (!canClick) return;
  canClick = false;
  Close();
  if (GameController::Instance) GameController::Instance->Retry();
}

// Back means retry here, whereas on the win screen it means home; canClick guards it in the same
// way.
void ResultPanelFail::OnBack() { Retry(); }

void ResultPanelFail::Home() {
  if (!canClick) return;
  canClick = false;
  Close();
  if (GameController::Instance) GameController::Instance->Close();
}

// Leaves the lost mode for the Block level named on the button; once all Block levels are won,
// that is the last one again.
void ResultPanelFail::PlayNormalMode() {
  if (!canClick) return;
  canClick = false;
  Close();
  if (GameController::Instance)
    GameController::Instance->SetUp(std::min(BlockLevels(), PrefInfo::GetTotalUnlockedLevel(GameMode::Block)),
                                    GameMode::Block, false, false);
}

// Tests canClick without clearing it, so an ad that fails or is abandoned leaves the screen
// usable.
void ResultPanelFail::FreeGift() {
  if (!canClick || !MasterControl::Instance) return;
  // A Ref rather than a bare pointer, since the panel may be gone when the ad ends.
  tk::Ref<ResultPanelFail> self(this);
  MasterControl::Instance->ShowRewardedAd([self](bool ok) {
    // Paid once, and only while this lose screen is still the one waiting.
    if (!ok || !self || !self->canClick || !self->gameObject()->activeInHierarchy()) return;
    // Cleared only now that the reward is certain; a second ad callback, or a late button press,
    // then finds it false and does nothing.
    self->canClick = false;
    self->Close();
    GameController* gc = GameController::Instance;
    // Without a controller there is no level to skip, so no skip is logged either.
    if (!gc) return;
    gc->QuickSkip2();
    LogEvent("REWARDAD_SKIP_" + AnalyticsManager::GetLevel(gc->currentLevel));
    LogEvent("REWARDAD_SKIP_ENDGAME_" + AnalyticsManager::GetLevel(gc->currentLevel));
  });
}
