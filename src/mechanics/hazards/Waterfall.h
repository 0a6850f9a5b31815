// Waterfall: a blue spring with splashes. Every figure that touches it cures its crowd of poison
// (once the crowd stands). Never used up on contact, but it gives up its route platform's
// occupancy once it has cured a crowd.
// A scene component with a trigger collider; main thread.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class Waterfall : public tk::Component {
  TK_COMPONENT(Waterfall, tk::Component)
 public:
  static constexpr int kEffectSplash = 7;
  std::string clip = "water";

  void Start() override;
  void OnTriggerEnter2D(tk::Collider2D* other) override;

 private:
  tk::Sequence DoOccupy();
};
