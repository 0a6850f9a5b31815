// SelectionHandler: a one-tap answer target of a level. A touch on its collider counts a right
// answer (the selected level map's Check) or loses the level (its Lose). No input gate of its own.
// A scene component beside a collider; set up by the level file.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class SelectionHandler : public tk::Component {
  TK_COMPONENT(SelectionHandler, tk::Component)
 public:
  bool isCorrect = false;

  // Reports the answer to the selected level map (nothing without one). Main thread.
  void Select();
  void OnPointerDown(const tk::PointerEvent&) override { Select(); }
};
