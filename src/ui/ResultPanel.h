// ResultPanel: the win screen. It pays the reward the level controller computed (with a flight
// of coins), offers 60 more coins for a rewarded ad once, announces newly opened Dungeon levels,
// leads to build mode, and moves on to the next level, a retry or home. A Panel under the
// PanelManager that lives for the whole run; opened with SetUp (Active: back key, no sound).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/sound/SFX.h"
#include "ui/framework/Panel.h"

class ResultPanel : public Panel {
  TK_COMPONENT(ResultPanel, Panel)
 public:
  static inline ResultPanel* Instance = nullptr;
  ~ResultPanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken
  static constexpr int kMultiCoin = 60;

  tk::Ref<tk::Text> levelText, challengeLevelText, modeLevelText, normalLevelTextSmall, normalLevelTextBig;
  tk::Ref<tk::GameObject> normalObj, challengeObj;  // the level line of Block wins / of the other modes
  tk::Ref<tk::Text> earnedCoinText, earnedGemText, newChallengeLevelText;
  tk::Ref<tk::Button> multiBtn;
  tk::Ref<tk::Image> bgImage, modeIconImg, castleImg;
  tk::Ref<tk::GameObject> multiCoinGreyObj, nextBig, nextSmall, playNormalModeBig, playNormalModeSmall;
  tk::Ref<tk::GameObject> challengeBig, adBig, topBtnNormal, topBtnChallenge, progressObj, handTut, blurTut;
  tk::Ref<tk::GameObject> fortBackLightObj, castleNoticeObj, coinTransform;
  tk::Ref<tk::SkeletonAnimation> heroAnim, titleAnim;
  std::vector<std::string> bgSprites;    // by mode number
  std::vector<std::string> modeSprites;  // by unlock-table row
  std::string castleLockSprite, castleUnlockSprite;
  SFX nextSFX = SFX::nextLevel;
  int64_t earnedCoin = 0;
  bool canClick = false;

  tk::Status PostInit() override;
  void OnDestroy() override;

  // Opens the win screen and pays earnedCoin coins and earnedGem gems once.
  void SetUp(int64_t level, int64_t coin, int64_t gem);
  // Dresses the hero in the current skin.
  void UpdateHero();
  // Buttons; the navigation ones act once per opening (canClick).
  void Next();
  void Retry();
  void ToHome();
  void MultiplyCoin();
  void ActiveBuildMode();
  void PlayNormalMode();
  void PlayChallengeMode();
  void Share();
  // Back key: home.
  void OnBack() override;
  // Hide, turning the back key on again first.
  void Close() override;

  // min(next Block level, number of Block levels).
  static int NextBlockLevel();
  // The label of the buttons that leave another mode for Classic (Block) mode, on both result
  // screens: the mode it leads to over the level it starts, so it never reads as a level of the
  // mode just played.
  static std::string PlayNormalLine(int blockLevel);

 private:
  void AdvertisingDraw();
  void PlayCoinSound(float delay);
  bool multiUsed_ = false;
};
