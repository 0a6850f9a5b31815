// RandomCratePanel: the crate room. Three keys open three of nine crates, each hiding one of the
// prizes of `dataPath` (dealt in a random order, the last prize announced as the best). Out of
// keys, the unopened crates lock and a rewarded ad gives three keys more, until all nine are
// open. Cash prizes are paid with a coin flight as their crate opens.
//
// Lifetime: a panel under the registry (assets/screens/RandomCratePanel.json), single Instance
// from PostInit. Opened from the home screen's crate button (it holds the home screen's busy
// latch while open) and after the first win of every fifth Block level, before the win screen
// (OfferedAfter); the back key, the skip and the close controls close it, and a room opened
// after a level (SetUp(true)) then opens the win screen.
#pragma once
#include <string>
#include <vector>

#include "meta/gifts/PrizeInfo.h"
#include "meta/gifts/RandomCrateButton.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "state/GameMode.h"
#include "ui/DialogPanel.h"

class RandomCratePanel : public DialogPanel {
  TK_COMPONENT(RandomCratePanel, DialogPanel)
 public:
  static inline RandomCratePanel* Instance = nullptr;
  ~RandomCratePanel() override { if (Instance == this) Instance = nullptr; }
  static constexpr int kCrates = 9;
  static constexpr int kKeys = 3;
  static constexpr int kLevelsPerRoom = 5;  // a room after each fifth Block level's first win

  std::string dataPath = "data/CratePrizes.json";
  std::vector<PrizeInfo> prizeInfos;
  std::vector<tk::Ref<RandomCrateButton>> crates;  // "Box/Crates/Crate<i>"
  std::vector<tk::Ref<tk::GameObject>> keyImgs;    // "Box/Keys/Key<i>"
  tk::Ref<tk::GameObject> keyBar;                  // "Box/Keys"
  tk::Ref<tk::GameObject> moreKeysBtn, skipBtn, closeBtn;  // "Box/MoreKeys", "Box/Skip", "Box/Close"
  tk::Ref<tk::Text> bestText;                      // "Box/Best/Value"
  int keys = 0;
  int opened = 0;
  int openCount = 0;    // openings since the last three keys (picks the opening sound)
  bool afterLevel = false;

  tk::Status PostInit() override;
  void OnEnable() override;

  // The home screen's crate button (nothing while the home screen is busy), or after a level.
  void SetUp(bool fromLevel);
  void OpenFromHome() { SetUp(false); }
  // Whether the room opens after winning `level` of `mode` (firstWin: never won before), before
  // the win screen: the first win of every fifth Block level, the end of a mission strip.
  static bool OfferedAfter(int level, GameMode mode, bool firstWin);
  // A crate pressed: opens it when it is closed and a key is left.
  void OpenCrate(RandomCrateButton& crate);
  // A rewarded ad, then three keys more.
  void SelectMore();
  void Deactive() override;

 private:
  void Deal();
  void ShowKeys();
  tk::Sequence DoKeys();
  tk::Sequence DoPay(int coins, tk::Ref<tk::GameObject> from);
};
