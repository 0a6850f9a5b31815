// HandTut: a tutorial hand that the game places where the player should touch. It registers as
// the single `Instance` when it starts and hides itself; SetUp shows it at a local position and
// Hide hides it (the level maps hide it whenever a level is set up).
// A scene component on the hand object; `Instance` is valid from its Start until it is destroyed.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

class HandTut : public tk::Component {
  TK_COMPONENT(HandTut, tk::Component)
 public:
  static inline HandTut* Instance = nullptr;  // set on start, cleared on destroy
  ~HandTut() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  // Registers as Instance and hides the hand.
  void Start() override;
  void OnDestroy() override;

  // Moves the hand to local position `pos` and shows it. Callable at any time.
  void SetUp(tk::Vec2 pos);
  // Hides the hand. Callable at any time.
  void Hide();
};
