// The small text beside a badge that shows a change of the number: "+8", "-3", "X3". It grows
// in, stays fully shown `timer` seconds (restarted by each change), shrinks away and switches
// itself off, clearing its text. Owned by its object (a child of the badge).
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

class DamagePopUpText : public tk::Component {
  TK_COMPONENT(DamagePopUpText, tk::Component)
 public:
  tk::Ref<tk::GameObject> t;  // its own object (cached on first use)
  tk::Ref<tk::TextMesh> text;
  float timer = 1;

  // The text for a change: below a multiplier of 2, "+d" for a gain and "d" otherwise; with a
  // multiplier m of 2 or more, "Xm" for a gain and "m" otherwise.
  static std::string TextFor(int damage, int multiply);
  // Shows a change; switches the pop-up on when it is off. Main thread, any time.
  void SetUp(int damage, int multiply);

  void OnDisable() override;

 private:
  tk::Sequence DoShow();
  tk::SequenceId show_{};
};
