// GameUI: the heads-up panel over a level (title, in-level buttons, result sequences).
// Bare until its subsystem is built: it registers its single instance and offers exactly the
// operations the game flow calls; each only logs at debug level and answers neutrally.
#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "state/GameMode.h"

class GameUI : public tk::Component {
  TK_COMPONENT(GameUI, tk::Component)
 public:
  static inline GameUI* Instance = nullptr;  // set on creation, cleared on destroy

  void Awake() override;
  void OnDestroy() override;

  // Called by the level controller when a level starts.
  void SetUp(int level, GameMode mode);
  // Starts the win result sequence (the level controller, after a win).
  void ShowResult(int level, int earnedCoin, int earnedGem);
  // Starts the lose result sequence (the level controller, after a loss).
  void ShowResultFail(int level, int earnedCoin);
  // Shows the IQ energy.
  void UpdateEnergy(int current);
  // Resets the scroll bar (the level maps, at set-up).
  void InitScroll();
  // Shows the panel.
  void Active();
  // Hides the panel without closing it.
  void Deactive();
  // Closes the panel when the level is left.
  void Close();
};
