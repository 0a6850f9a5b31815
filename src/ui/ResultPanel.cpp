/*
 * Pays out a win and offers the ways on from it. SetUp shows the earned amounts, credits the
 * wallet, activates the panel and then picks the buttons that fit the mode and the level. The
 * navigation buttons share canClick: SetUp sets it and the first accepted press clears it, so a
 * second press cannot start another move. The extra coins have their own flag, multiUsed_, because
 * they are paid later, from an ad callback.
 */
#include "ui/ResultPanel.h"

#include <algorithm>

#include "flow/Controller.h"
#include "flow/GameController.h"
#include "meta/rewards/RewardEffect.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/ShareManager.h"
#include "state/Wallet.h"
#include "state/PrefInfo.h"
#include "ui/GameUI.h"
#include "ui/MessagePanel.h"
#include "ui/framework/ScreenBinding.h"
#include "meta/build/BuildModeController.h"
#include "ui/framework/BackButtonController.h"

TK_REGISTER_COMPONENT(ResultPanel) {
  t.Field("bgSprites", &ResultPanel::bgSprites).Field("modeSprites", &ResultPanel::modeSprites);
  t.Field("castleLockSprite", &ResultPanel::castleLockSprite).Field("castleUnlockSprite", &ResultPanel::castleUnlockSprite);
  t.Field("nextSFX", &ResultPanel::nextSFX).Field("canClick", &ResultPanel::canClick);
  t.Op("SetUp", &ResultPanel::SetUp).Op("UpdateHero", &ResultPanel::UpdateHero);
  t.Op("Next", &ResultPanel::Next).Op("Retry", &ResultPanel::Retry).Op("ToHome", &ResultPanel::ToHome);
  t.Op("MultiplyCoin", &ResultPanel::MultiplyCoin).Op("ActiveBuildMode", &ResultPanel::ActiveBuildMode);
  t.Op("PlayNormalMode", &ResultPanel::PlayNormalMode).Op("PlayChallengeMode", &ResultPanel::PlayChallengeMode);
  t.Op("Share", &ResultPanel::Share);
  t.Runtime({"canClick"});
}

namespace {
void SetShown(const tk::Ref<tk::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void SetText(const tk::Ref<tk::Text>& t, std::string s) {
  if (t) t->SetText(std::move(s));
}
void LogEvent(const std::string& name) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(name);
}
// Without a preference store this reads 0 and SetInt drops the write, so the one-time hints below
// count as not yet seen.
int GetInt(std::string_view key) {
  auto* store = tk::PreferenceStore::Current();
  return store ? store->GetInt(std::string(key), 0) : 0;
}
void SetInt(std::string_view key, int v) {
  if (auto* store = tk::PreferenceStore::Current()) store->SetInt(std::string(key), v);
}
// Prefers the count of the running game's level manager and falls back to Controller's static
// count when there is no controller or no manager.
int BlockLevels() {
  if (GameController::Instance)
    if (LevelManager* levels = GameController::Instance->Levels()) return levels->GetTotalLevel(GameMode::Block);
  return Controller::GetTotalLevel(GameMode::Block);
}
int LevelsOf(GameMode m) {
  if (GameController::Instance)
    if (LevelManager* levels = GameController::Instance->Levels()) return levels->GetTotalLevel(m);
  return Controller::GetTotalLevel(m);
}
// The modulo keeps the index inside the table: a mode number past the end wraps round instead of
// reading beyond it.
std::string ModeName(GameMode m) { return Controller::MODE_NAMES[size_t(m) % Controller::MODE_NAMES.size()]; }
}  // namespace

tk::Status ResultPanel::PostInit() {
  Instance = this;
  constexpr std::string_view kScreen = "screens/ResultPanel.json";
  tk::GameObject& root = *gameObject();
  // The whole list is built before the loop looks at it, so every binding has been tried by the
  // time the first failure is returned.
  for (tk::Status s : {
      ScreenBinding::Bind(root, levelText, "Normal/LevelText", kScreen),
      ScreenBinding::Bind(root, challengeLevelText, "Challenge/ChallengeLevelText", kScreen),
      ScreenBinding::Bind(root, modeLevelText, "Challenge/ModeLevelText", kScreen),
      ScreenBinding::BindObject(root, normalObj, "Normal", kScreen),
      ScreenBinding::BindObject(root, challengeObj, "Challenge", kScreen),
      ScreenBinding::Bind(root, normalLevelTextSmall, "PlayNormalSmall/NormalLevelTextSmall", kScreen),
      ScreenBinding::Bind(root, normalLevelTextBig, "PlayNormalBig/NormalLevelTextBig", kScreen),
      ScreenBinding::Bind(root, earnedCoinText, "RewardCard/EarnedCoinText", kScreen),
      ScreenBinding::Bind(root, earnedGemText, "RewardCard/EarnedGemText", kScreen),
      ScreenBinding::Bind(root, newChallengeLevelText, "ChallengeBig/NewChallengeLevelText", kScreen),
      ScreenBinding::Bind(root, multiBtn, "MultiBtn", kScreen),
      ScreenBinding::BindObject(root, multiCoinGreyObj, "MultiBtn/MultiCoinGrey", kScreen),
      ScreenBinding::Bind(root, bgImage, "Background", kScreen),
      ScreenBinding::Bind(root, modeIconImg, "ChallengeBig/ModeIcon", kScreen),
      ScreenBinding::Bind(root, castleImg, "TopBtnNormal/CastleBtn", kScreen),
      ScreenBinding::BindObject(root, nextBig, "NextBig", kScreen),
      ScreenBinding::BindObject(root, nextSmall, "NextSmall", kScreen),
      ScreenBinding::BindObject(root, playNormalModeBig, "PlayNormalBig", kScreen),
      ScreenBinding::BindObject(root, playNormalModeSmall, "PlayNormalSmall", kScreen),
      ScreenBinding::BindObject(root, challengeBig, "ChallengeBig", kScreen),
      ScreenBinding::BindObject(root, adBig, "AdBig", kScreen),
      ScreenBinding::BindObject(root, topBtnNormal, "TopBtnNormal", kScreen),
      ScreenBinding::BindObject(root, topBtnChallenge, "TopBtnChallenge", kScreen),
      ScreenBinding::BindObject(root, progressObj, "Progress", kScreen),
      ScreenBinding::BindObject(root, handTut, "HandTut", kScreen),
      ScreenBinding::BindObject(root, blurTut, "BlurTut", kScreen),
      ScreenBinding::BindObject(root, fortBackLightObj, "TopBtnNormal/FortBackLight", kScreen),
      ScreenBinding::BindObject(root, castleNoticeObj, "TopBtnNormal/CastleBtn/CastleNotice", kScreen),
      ScreenBinding::BindObject(root, coinTransform, "RewardCard/CoinStart", kScreen),
      ScreenBinding::Bind(root, heroAnim, "Hero", kScreen),
      ScreenBinding::Bind(root, titleAnim, "TitleLogo", kScreen)})
    if (!s) return s;
  return {};
}

void ResultPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The cap matters once the last level is won: with 50 levels and an unlocked total of 51 this
// gives 50, a level that exists.
int ResultPanel::NextBlockLevel() {
  return std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), BlockLevels());
}

std::string ResultPanel::PlayNormalLine(int blockLevel) {
  return ModeName(GameMode::Block) + "\n" + GameUI::LevelText(blockLevel);
}

void ResultPanel::PlayCoinSound(float delay) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SoundManager::Instance->soundTable().GetCoinClip(), 1, delay);
}

// Hides adBig when the draw is 0.9 or more; for a draw spread evenly over 0 to 1 it shows about
// nine times in ten.
void ResultPanel::AdvertisingDraw() { SetShown(adBig, tk::Random::Global().Value() < 0.9f); }

// Call it once per win, since each call credits the wallet. The mode comes from the game
// controller, or is Block when there is none. The panel is reused between wins, so whatever an
// earlier opening may have changed has to be set again here.
void ResultPanel::SetUp(int64_t level, int64_t coin, int64_t gem) {
  GameController* gc = GameController::Instance;
  const GameMode mode = gc ? gc->currentMode : GameMode::Block;
  const bool block = mode == GameMode::Block;
  SetShown(progressObj, true);
  SetShown(topBtnChallenge, !block);
  SetShown(topBtnNormal, block);
  SetShown(normalObj, block);
  SetShown(challengeObj, !block);
  if (tk::Scene* s = scene()) {
    // Back to normal speed, in case the level ended slowed or frozen; a fixed step of 0.02 s means
    // 50 steps per second.
    s->time().timeScale = 1;
    s->time().fixedDeltaTime = 0.02f;
  }
  if (gc) gc->canDrawPin = false;
  earnedCoin = coin;
  // Makes the extra coins available again for this opening.
  multiUsed_ = false;
  // With fewer sprites than modes, the background keeps its previous picture.
  if (bgImage && size_t(mode) < bgSprites.size()) bgImage->SetSprite(bgSprites[size_t(mode)]);
  SetText(earnedCoinText, "+" + std::to_string(coin));
  SetText(earnedGemText, "+" + std::to_string(gem));
  if (RewardEffect::Instance) RewardEffect::Instance->SetUp(15, coinTransform, true, 0, 0.5f, 0);
  // Credited directly, so the balance does not depend on the coin flight or on a RewardEffect
  // being present.
  Wallet::AddCoins(int(coin));
  Wallet::AddGems(int(gem));
  PlayCoinSound(0.45f);
  canClick = true;
  Active();
  // Everything optional starts hidden, so the branches below mostly just switch on what they need
  // and nothing lingers from the last opening.
  for (auto* o : {&nextBig, &nextSmall, &challengeBig, &playNormalModeSmall, &playNormalModeBig, &adBig}) SetShown(*o, false);
  const int nextBlock = NextBlockLevel();
  if (!block) {
    SetText(normalLevelTextSmall, PlayNormalLine(nextBlock));
    SetText(normalLevelTextBig, PlayNormalLine(nextBlock));
    SetText(challengeLevelText, GameUI::LevelText(int(level)));
    SetText(modeLevelText, ModeName(mode));
    // A mode whose maximum level is 5 or less gets the two big buttons and no ad draw; from 6 on
    // it gets the small pair, with adBig left to chance.
    if (Controller::GetMaxLevel(mode) < 6) {
      SetShown(nextBig, true);
      SetShown(playNormalModeBig, true);
    } else {
      SetShown(nextSmall, true);
      SetShown(playNormalModeSmall, true);
      AdvertisingDraw();
    }
  } else {
    // The controller's level takes precedence; the argument serves only when there is no
    // controller.
    const int current = gc ? gc->currentLevel : int(level);
    SetText(levelText, GameUI::LevelText(current));
    // The castle button (and its hand and notice, kept for later) only once build mode exists.
    const bool buildMode = BuildModeController::CanOpen();
    if (castleImg) castleImg->gameObject()->SetActive(buildMode);
    // The castle opens when the next Block level is 7 or more; at 6 it still shows the lock.
    // ActiveBuildMode tests the same limit, so change both together.
    if (buildMode && nextBlock > 6) {
      // The flag is read before it is written, so the hand and the blur show on one opening and
      // are hidden on the following ones.
      const bool first = GetInt(PrefInfo::kFirstEndGameTutFort) == 0;
      if (first) SetInt(PrefInfo::kFirstEndGameTutFort, 1);
      SetShown(handTut, first);
      SetShown(blurTut, first);
      // Switched on a single time. This branch does not hide the notice again; ActiveBuildMode
      // does that when the castle is used.
      if (GetInt(PrefInfo::kCastleNoti2) == 0) {
        SetShown(castleNoticeObj, true);
        SetInt(PrefInfo::kCastleNoti2, 1);
      }
      if (castleImg) castleImg->SetSprite(castleUnlockSprite);
      SetShown(fortBackLightObj, true);
    } else {
      if (castleImg) castleImg->SetSprite(castleLockSprite);
      SetShown(castleNoticeObj, false);
      SetShown(fortBackLightObj, false);
      SetShown(handTut, false);
      SetShown(blurTut, false);
    }
    SetShown(nextBig, true);
    bool isFirst = false;
    int j = -1;
    // Returns the unlock-table row, or -1 when this level opens nothing. It also fills j, which
    // becomes part of the preference key below.
    const int row = Controller::IsAtUnlockLevel(current, isFirst, j);
    if (row == -1) {
      AdvertisingDraw();
    } else {
      // Rows are numbered one below the modes they open: row 0 stands for mode 1.
      const GameMode m = GameMode(row + 1);
      const std::string key = PrefInfo::DidShowKey(row, j);
      // The unlocked total runs one ahead of the levels won. With a maximum of 6 and 10 levels
      // present the limit is 6, so a total of 7 counts as all won and 6 does not.
      const bool allWon = PrefInfo::GetTotalUnlockedLevel(m) - 1 >= std::min(Controller::GetMaxLevel(m), LevelsOf(m));
      if (GetInt(key) == 1 || allWon) {
        AdvertisingDraw();
        SetShown(challengeBig, false);
      } else {
        // Marked as seen before it is shown, so the same unlock is announced once; replaying the
        // level leads to the ad draw instead.
        SetInt(key, 1);
        SetShown(adBig, false);
        SetShown(challengeBig, true);
        SetText(newChallengeLevelText, ModeName(m) + "- " + GameUI::Localize("/Result/NewLevelsAreUnlockedText"));
        // Indexed by row, not by mode number as bgSprites is.
        if (modeIconImg && size_t(row) < modeSprites.size()) modeIconImg->SetSprite(modeSprites[size_t(row)]);
      }
    }
  }
  if (multiBtn) multiBtn->SetInteractable(true);
  SetShown(multiCoinGreyObj, false);
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::firework, 0.5f, 0);
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
  if (MasterControl::Instance) MasterControl::Instance->ShowInterstitialAd(nullptr);
  UpdateHero();
  if (heroAnim) heroAnim->SetAnimation(0, tk::Random::Global().Range(0, 2) == 0 ? "win" : "win2", true);
  if (titleAnim) {
    // Plays the intro once; the idle animation is queued behind it on the same track and loops.
    titleAnim->SetAnimation(0, "logo2", false);
    titleAnim->AddAnimation(0, "logo_idle", true, 0);
  }
}

// Skins are named by their number, so skin 3 is the skin called "3".
void ResultPanel::UpdateHero() {
  if (heroAnim) heroAnim->SetSkin(std::to_string(PrefInfo::GetCurrentSkin(0)));
}

// Adds a fixed amount rather than multiplying. After a win of 25 the label changes to "+85", but
// the wallet gets only 60 more, because SetUp has already paid the 25.
void ResultPanel::MultiplyCoin() {
  if (multiUsed_ || !MasterControl::Instance) return;
  // The ad can outlast the panel, so the callback holds a Ref and tests it before touching
  // anything.
  tk::Ref<ResultPanel> self(this);
  MasterControl::Instance->ShowRewardedAd([self](bool ok) {
    // multiUsed_ is tested again because two ads may have been requested before either finished;
    // only the first to succeed pays. A panel that is no longer active pays nothing.
    if (!ok || !self || self->multiUsed_ || !self->gameObject()->activeInHierarchy()) return;
    ResultPanel& p = *self;
    p.multiUsed_ = true;
    SetText(p.earnedCoinText, "+" + std::to_string(p.earnedCoin + kMultiCoin));
    if (RewardEffect::Instance) RewardEffect::Instance->SetUp(15, p.coinTransform, true, 0, 0, 0);
    Wallet::AddCoins(kMultiCoin);
    p.PlayCoinSound(0.4f);
    if (p.multiBtn) p.multiBtn->SetInteractable(false);
    SetShown(p.multiCoinGreyObj, true);
    LogEvent("REWARDAD_DOUBLECOIN");
  });
}

// The panel closes before the controller moves on, so the next level does not start underneath an
// open result screen.
void ResultPanel::Next() {
  if (!canClick) return;
  canClick = false;
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(nextSFX, 1, 0);
  Close();
  if (GameController::Instance) GameController::Instance->NextLevel();
}

void ResultPanel::Retry() {
  if (!canClick) return;
  canClick = false;
  Close();
  if (GameController::Instance) GameController::Instance->Retry();
}

void ResultPanel::ToHome() {
  if (!canClick) return;
  canClick = false;
  Close();
  if (GameController::Instance) GameController::Instance->Close();
}

// Goes through ToHome, so the back key obeys canClick like the buttons do.
void ResultPanel::OnBack() { ToHome(); }

void ResultPanel::Close() {
  if (BackButtonController::Instance) BackButtonController::Instance->SetBack();
  Hide();
}

// While build mode is still locked this only shows a message and leaves canClick set, so the other
// buttons keep working afterwards.
void ResultPanel::ActiveBuildMode() {
  if (!canClick || !BuildModeController::CanOpen()) return;
  if (NextBlockLevel() > 6) {
    canClick = false;
    SetShown(castleNoticeObj, false);
    Hide();
    // Build mode through its loading screen.
    if (BuildModeController::Instance) BuildModeController::Instance->Open();
    else tk::Log::Error("ui", "ResultPanel: no build mode to open");
  } else {
    std::string text = GameUI::Localize("/Common/ThisModeWillBeUnlockAtText");
    // Fills in the first placeholder only; a translation without one is shown unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "6");
    if (MessagePanel::Instance) MessagePanel::Instance->SetUp(text, "MESSAGE", false);
  }
}

void ResultPanel::PlayNormalMode() {
  if (!canClick) return;
  canClick = false;
  Close();
  GameController* gc = GameController::Instance;
  if (!gc) return;
  // The same capped number that SetUp wrote on the button, so the label and the level started
  // agree.
  gc->SetUp(std::min(BlockLevels(), PrefInfo::GetTotalUnlockedLevel(GameMode::Block)), GameMode::Block, false, false);
  LogEvent("ENDGAMEWIN_" + std::string(GameModeName(gc->currentMode)) + "_PLAYNORMALMODE");
}

void ResultPanel::PlayChallengeMode() {
  if (!canClick) return;
  canClick = false;
  Close();
  GameController* gc = GameController::Instance;
  if (!gc) return;
  bool isFirst = false;
  int j = -1;
  // SetUp does not keep the row, so it is worked out again from the level just won. This must come
  // before gc->SetUp, which starts a different level.
  const int row = Controller::IsAtUnlockLevel(gc->currentLevel, isFirst, j);
  if (row == -1) return;
  const GameMode m = GameMode(row + 1);
  gc->SetUp(PrefInfo::GetTotalUnlockedLevel(m), m, false, false);
  LogEvent("ENDGAMEWIN_" + std::string(GameModeName(m)) + "_PLAYCHALLENGEMODE");
}

void ResultPanel::Share() {
  if (ShareManager::Instance) ShareManager::Instance->ShareLink();
}
