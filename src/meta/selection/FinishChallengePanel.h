// FinishChallengePanel: the celebration when the last playable level of an extra mode is won,
// over the dimmed level (the dim takes every tap outside the box): the reward earned is paid here,
// with its coin flight and the balances shown, and the buttons lead back to the normal levels or
// home. Opened by the heads-up panel's end sequence (or the level controller's skip of a lost
// level). Panel under the PanelManager; Instance set in PostInit; lives for the whole run.
#pragma once
#include "platform/core/Signal.h"
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/sound/SFX.h"
#include "state/GameMode.h"
#include "ui/framework/Panel.h"

class FinishChallengePanel : public Panel {
  TK_COMPONENT(FinishChallengePanel, Panel)
 public:
  static inline FinishChallengePanel* Instance = nullptr;
  ~FinishChallengePanel() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<tk::Text> titleText;   // "Box/Title"
  tk::Ref<tk::Text> modeText;    // "Box/ModeText"
  tk::Ref<tk::Text> playText;    // "Box/PlayButton/Text"
  tk::Ref<tk::Image> previewImg;  // "Box/Preview"
  tk::Ref<tk::Text> rewardText;   // "RewardText": the amounts paid here, empty when none
  tk::Ref<tk::GameObject> coinStart;  // "CoinStart": where the coin flight starts
  std::vector<std::string> previewSprites;  // by mode - 1
  SFX clip = SFX::win1;

  tk::Status PostInit() override;
  // The title over the mode's name: "Mode complete!" once every level of the mode is open, else
  // the Block level whose win opens more of them (or that more are coming, when no Block level
  // that far ships yet), so a player is not told a mode is over while its grid shows locked levels.
  static std::string TitleLine(GameMode mode);
  void OnDestroy() override;
  // Opens the panel for the finished mode, paying nothing (a skip that has paid already).
  void SetUp(GameMode mode);
  // Opens it and pays the reward of the winning level through the coin manager, with the flight.
  void SetUp(GameMode mode, int earnedCoin, int earnedGem);
  // The home button: close and leave the level for the home screen.
  void ToHome();
  static constexpr int kFlightTarget = 5;  // RewardEffect target: this panel's coin counter
  // Whether the panel is on screen (the developer skip waits for it).
  bool IsShowing() const;
  // The play button and the back key: close and set up the Block level to play; home when that
  // level cannot start.
  void PlayNormal();
  void OnBack() override { PlayNormal(); }
  // The play button's text: the "play normal mode" line and the level to play.
  static std::string PlayLine();
 private:
  // Answers the flow's requests for this screen (FlowScreens) while this is Instance.
  void AnswerFlow();
  tk::Connection flowAnswers_[2];
};
