// GameUI: the heads-up panel over a level while it is played. It titles the level, offers the
// home, retry, hint and skip buttons with the hint count, shows the fight health bars, short
// messages from the mechanics and the IQ energy, and runs the short sequences that lead to the
// win and lose screens. A Panel under the PanelManager that lives for the whole run; it never
// sits on the back-key stack. Every operation is safe before PostInit (unbound parts are skipped).
#pragma once
#include <string>
#include <vector>

#include "meta/rewards/StatPanel.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/sound/SFX.h"
#include "state/GameMode.h"
#include "battle/LevelContext.h"
#include "ui/framework/Panel.h"

class LevelMap;

class GameUI : public Panel, public LevelContext::HeadsUp {
  TK_COMPONENT(GameUI, Panel)
 public:
  static inline GameUI* Instance = nullptr;  // set on creation and by PostInit, cleared on destroy
  ~GameUI() override;  // also when never awoken

  tk::Ref<tk::Text> levelText, challengeLevelText, modeText, questionText, energyText, totalHintText, messageText;
  tk::Ref<tk::GameObject> progressObj, normalObj, challengeObj, iqObj, iqBarObj, heartBtnObj, hintObj;
  tk::Ref<tk::GameObject> adHintObj, amountHintObj, hpPanel, hpPanel2, bottom, quickMessagePanel;
  tk::Ref<tk::GameObject> quickRetryObj;  // the Retry button under a message that offers it
  // The level's buttons (home, retry, hint, skip): they wait while the outcome is pending.
  std::vector<tk::Ref<tk::Button>> levelButtons;
  static constexpr float kQuickMessageTime = 1.8f;  // seconds a quick message stays
  static constexpr float kScreenCoverTime = 0.25f;  // real seconds a result screen fades in over the level
  std::vector<tk::Ref<StatPanel>> statPanels;  // 0, 1 in hpPanel; 2 (hero), 3 (boss) in hpPanel2
  tk::Ref<tk::Image> scrollBar;                // its fill is the bar's value
  tk::Ref<tk::Image> progressFill;             // the level's progress: the share of enemy crowds beaten
  SFX retrySFX = SFX::restart, homeSFX = SFX::backhome;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  tk::Status PostInit() override;

  // The localized text of a key ("/Common/LevelText"); the key itself without a localization.
  static std::string Localize(const std::string& key);
  // "/Common/LevelText", a blank and the level in three digits ("Level 007").
  static std::string LevelText(int level);
  // The key of the level-kind text for a level map (boss, dragon, princess, chest outside Block
  // mode, else normal); the normal one without a map.
  static std::string KindKey(const LevelMap* map, GameMode mode);
  // The title with a kind text: LevelText, " - " and the localized kind in yellow.
  static std::string Title(int level, const std::string& kindKey);
  // The title line of the level being set up: the kind of the selected level map.
  static std::string Title(int level, GameMode mode);

  // Called by the level controller when a level starts.
  void SetUp(int level, GameMode mode);
  // The win sequence: the win screen 1.5 s later (the level controller, after a win).
  void ShowResult(int level, int earnedCoin, int earnedGem);
  // The lose sequence: the lose screen 1 s later (the level controller, after a loss).
  void ShowResultFail(int level, int earnedCoin);
  // Writes the IQ energy.
  void UpdateEnergy(int current);
  // Hides the health bars and resets the scroll bar (the level maps, at set-up).
  void InitScroll();
  // Hides both pairs of health bars (after a duel; at set-up through InitScroll).
  void HideHP() override;
  void ShowQuickMessageKey(const std::string& key) override { ShowQuickMessage(Localize(key)); }
  // A fight's health bar `index` (0..3): see StatPanel::SetAuto.
  void SetHP(float hp, float total, int index, bool isAuto, float limit, float delay) override;
  // A short message from a mechanic in the quick-message box; it hides after kQuickMessageTime.
  // The box never takes a tap: what lies under it stays playable.
  void ShowQuickMessage(std::string message);
  // A message that stays, with a Retry button under it (the heroes have nowhere left to go; the
  // level itself is not ended). Ignored once the outcome is decided.
  void ShowRetryMessage(std::string message);
  void HideQuickMessage();
  // The end of an extra mode: "Mode complete!" 1.5 s later, paying the reward earned.
  void ShowModeComplete(GameMode mode, int earnedCoin, int earnedGem);
  // Shows the hint badge: the ad mark without hints, the count otherwise.
  void CheckHintAmount();
  // The progress bar's fill: the share of the level's enemy crowds beaten so far (0 with none).
  static float Progress(int enemiesAtStart, int enemiesLeft);
  // Hides the heart button and places the bottom bar above the banner.
  void CheckAd();
  // Buttons.
  void OpenPause();
  void Retry();
  void ToHome();
  void ShowHint();
  void Skip();

  // Panel behaviour: shown without the back key, hidden by its "Close" animation.
  void Show() override;
  void Active() override;
  void Hide() override;
  void Deactive() override;
  void Close() override;

  // The hint count the badge shows: HintManager's balance, or the saved one without a hint manager.
  static int HintCount();

 private:
  const void* progressOf_ = nullptr;  // the crowd registry the progress was counted in
  int enemiesAtStart_ = 0;            // the most enemy crowds seen in it

  tk::Sequence DoShowResult(int level, int earnedCoin, int earnedGem);
  tk::Sequence DoShowResultFail(int level);
  tk::Sequence DoShowModeComplete(GameMode mode, int earnedCoin, int earnedGem);
  tk::Sequence DoHideQuickMessage();
  // After a result screen opened: this panel goes at once, the level once the screen covers it.
  void LeaveLevelUnder();
  // Whether a level button may act now (not while the outcome waits for its screen).
  static bool LevelButtonsOpen();
  tk::SequenceId quickHide_ = 0;
  static void SpendHint();
  // Answers the level maps' requests (LevelScreens) and the flow's (FlowScreens) while this is
  // the heads-up panel.
  void AnswerLevelScreens();
  void AnswerFlow();
  void LeaveLevelScreens();
  tk::Connection screenConnections_[4];
  tk::Connection flowConnections_[8];
};
