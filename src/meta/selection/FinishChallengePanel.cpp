/*
 * Fills and opens the panel shown at the end of a challenge mode, and routes its buttons back to
 * normal play or home. The flow layer reaches it through the signals connected in AnswerFlow: one
 * opens it for a mode, the other asks whether it is showing. The one-argument SetUp lays out
 * pictures and texts; the longer overload builds on it and adds the coins and gems earned.
 * PlayNormal and ToHome both close the panel before they touch the game controller.
 */
#include "meta/selection/FinishChallengePanel.h"

#include "flow/FlowScreens.h"

#include <algorithm>

#include "flow/Controller.h"
#include "flow/GameController.h"
#include "flow/MenuText.h"
#include "meta/rewards/RewardEffect.h"
#include "state/Wallet.h"
#include "meta/selection/SelectionFlags.h"
#include "ui/framework/ScreenBinding.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(FinishChallengePanel) {
  t.Field("modeText", &FinishChallengePanel::modeText).Field("playText", &FinishChallengePanel::playText);
  t.Field("previewImg", &FinishChallengePanel::previewImg).Field("previewSprites", &FinishChallengePanel::previewSprites);
  t.Field("clip", &FinishChallengePanel::clip);
  // SetUp is overloaded, so the cast names the version that takes just the mode.
  t.Op("SetUp", static_cast<void (FinishChallengePanel::*)(GameMode)>(&FinishChallengePanel::SetUp))
      .Op("IsShowing", &FinishChallengePanel::IsShowing);
  t.Op("PlayNormal", &FinishChallengePanel::PlayNormal).Op("ToHome", &FinishChallengePanel::ToHome);
}

namespace {
constexpr const char* kFinishedKey = "/Home/ModeFinishedText";
int NormalLevelToPlay() {
  return Controller::CurrentLevelOf(GameMode::Block);
}
}  // namespace

tk::Status FinishChallengePanel::PostInit() {
  Instance = this;
  // Connected before the binding below, which can return early on a failure.
  AnswerFlow();
  const char* screen = "screens/FinishChallengePanel";
  for (tk::Status s : {ScreenBinding::Bind(*gameObject(), titleText, "Box/Title", screen),
                       ScreenBinding::Bind(*gameObject(), modeText, "Box/ModeText", screen),
                       ScreenBinding::Bind(*gameObject(), playText, "Box/PlayButton/Text", screen),
                       ScreenBinding::Bind(*gameObject(), previewImg, "Box/Preview", screen),
                       ScreenBinding::Bind(*gameObject(), rewardText, "Box/RewardText", screen)})
    if (!s) return s;
  // Looked up without a status: a missing start object does not fail the panel.
  coinStart = gameObject()->FindDeep("CoinStart");
  return {};
}

void FinishChallengePanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool FinishChallengePanel::IsShowing() const { return gameObject()->activeInHierarchy(); }

std::string FinishChallengePanel::PlayLine() {
  return MenuText::Format("{0}\n<size=36><color=#63231B>{1} {2}",
                          {MenuText::Localized("/Common/PlayNormalModeText"), MenuText::Localized("/Common/LevelText"),
                           std::to_string(NormalLevelToPlay())});
}

// Picks the title in order: the finished text when the mode has no levels left or no unlock row,
// else the Block level that opens more, else the coming-soon text. Rows are indexed from mode
// value 1.
std::string FinishChallengePanel::TitleLine(GameMode mode) {
  const int row = int(mode) - 1;
  if (Controller::GetMaxLevel(mode) >= Controller::GetTotalLevel(mode) || row < 0 ||
      row >= int(Controller::levelChallengeUnlock.size()))
    return MenuText::Localized(kFinishedKey);
  // The next step of the mode's unlock row opens once its Block level is won.
  const int won = PrefInfo::GetTotalUnlockedLevel(GameMode::Block) - 1;
  for (int step : Controller::levelChallengeUnlock[size_t(row)])
    if (step > won)
      return step <= Controller::GetTotalLevel(GameMode::Block)
                 ? MenuText::Format(MenuText::Localized("/Home/ModeMoreLevelsText"), {std::to_string(step)})
                 : MenuText::Localized("/Message/ComingSoonText");
  return MenuText::Localized("/Message/ComingSoonText");
}

void FinishChallengePanel::SetUp(GameMode mode) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(clip, 1, 0);
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
  // Pictures are also indexed from mode value 1; mode 0 shares the first, and a mode beyond the
  // list keeps the picture already shown.
  const size_t art = size_t(std::max(0, int(mode) - 1));
  if (previewImg && art < previewSprites.size()) previewImg->SetSprite(previewSprites[art]);
  if (modeText) modeText->SetText(Controller::MODE_NAMES[size_t(mode)]);
  if (titleText) {
    // Keyed (and so kept in the current language) only while it is the plain title.
    const std::string title = TitleLine(mode);
    titleText->key = title == MenuText::Localized(kFinishedKey) ? std::string(kFinishedKey) : std::string();
    titleText->SetText(title);
  }
  if (playText) playText->SetText(PlayLine());
  // Clears the amounts left from an earlier opening; the overload with earnings writes its own
  // after this call.
  if (rewardText) rewardText->SetText("");
  Show();
}

void FinishChallengePanel::SetUp(GameMode mode, int earnedCoin, int earnedGem) {
  SetUp(mode);
  // With nothing earned the panel stays as the plain version, without a flight, wallet change or
  // coin sound.
  if (earnedCoin <= 0 && earnedGem <= 0) return;
  if (rewardText)
    rewardText->SetText("+" + std::to_string(earnedCoin) + " <sprite=0>   +" + std::to_string(earnedGem) + " <sprite=3>");
  if (RewardEffect::Instance && earnedCoin > 0)
    RewardEffect::Instance->SetUp(15, coinStart, true, kFlightTarget, 0.5f, 0);
  Wallet::AddCoins(earnedCoin);
  Wallet::AddGems(earnedGem);
  if (SoundManager::Instance)
    SoundManager::Instance->PlaySFX(SoundManager::Instance->soundTable().GetCoinClip(), 1, 0.45f);
}

void FinishChallengePanel::PlayNormal() {
  Close();
  GameController* gc = GameController::Instance;
  if (!gc) return;
  // Kept in a local so that the check after the start compares against the level that was
  // requested.
  const int level = NormalLevelToPlay();
  gc->SetUp(level, GameMode::Block, false, true);
  // A level that cannot start leaves the player where they were: under this panel, now closed.
  if (gc->currentMode != GameMode::Block || gc->currentLevel != level) gc->Close();
}

void FinishChallengePanel::ToHome() {
  Close();
  if (GameController::Instance) GameController::Instance->Close();
}

void FinishChallengePanel::AnswerFlow() {
  // The Instance test leaves the answer to the current panel; once OnDestroy has cleared Instance,
  // this handler does nothing.
  flowAnswers_[0] = FlowScreens::modeFinishedPaid.Connect([this](GameMode mode) {
    if (Instance == this) SetUp(mode);
  });
  flowAnswers_[1] = FlowScreens::endScreenShowing.Connect([this](bool& up) {
    // Combined with the value passed in, so a true already given by another listener is not
    // overwritten.
    if (Instance == this) up = up || IsShowing();
  });
}
