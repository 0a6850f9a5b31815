// ResultPanelFail: the lose screen. It offers a retry, a return to Block mode from the other
// modes, and a rewarded-ad gift that skips the lost level as if it had been won. A Panel under
// the PanelManager that lives for the whole run; opened with SetUp (Active: back key, no sound).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/Panel.h"

class ResultPanelFail : public Panel {
  TK_COMPONENT(ResultPanelFail, Panel)
 public:
  static inline ResultPanelFail* Instance = nullptr;
  ~ResultPanelFail() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<tk::Text> levelText, levelText2, challengeLevelText, modeLevelText;
  tk::Ref<tk::GameObject> skipBtn, retryBtn, retrySmall, playNormalBtn, normalObj, challengeObj, heartBtnObj, progressObj;
  tk::Ref<tk::Image> bgImage;
  std::vector<std::string> bgSprites;  // by mode number
  tk::Ref<tk::SkeletonAnimation> heroAnim, titleAnim;
  bool canClick = false;

  tk::Status PostInit() override;
  void OnDestroy() override;

  // Opens the lose screen of `level`.
  void SetUp(int level);
  // Buttons. Retry acts once per opening (canClick); FreeGift skips the level after a rewarded ad.
  void Retry();
  void Home();
  void PlayNormalMode();
  void FreeGift();
  // Back key: retry.
  void OnBack() override;

 private:
  bool giftAsked_ = false;
};
