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
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/sound/SFX.h"
#include "state/GameMode.h"
#include "ui/framework/Panel.h"

class GameUI : public Panel {
  TK_COMPONENT(GameUI, Panel)
 public:
  static inline GameUI* Instance = nullptr;  // set on creation and by PostInit, cleared on destroy

  tk::Ref<tk::Text> levelText, challengeLevelText, modeText, questionText, energyText, totalHintText, messageText;
  tk::Ref<tk::GameObject> progressObj, normalObj, challengeObj, iqObj, iqBarObj, heartBtnObj, hintObj;
  tk::Ref<tk::GameObject> adHintObj, amountHintObj, hpPanel, hpPanel2, bottom, quickMessagePanel;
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
  // The title line of a level: the level text, then the level kind in gold.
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
  void HideHP();
  // A fight's health bar `index` (0..3): see StatPanel::SetAuto.
  void SetHP(float hp, float total, int index, bool isAuto, float limit, float delay);
  // A short message from a mechanic in the quick-message box.
  void ShowQuickMessage(std::string message);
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
  static void SpendHint();
};
