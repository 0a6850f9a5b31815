// Arrow: one arrow of an archers' volley. Shown at the point it strikes, it flies in from where it
// was released (the archers) along a straight line, sticks for a moment and goes back to its pool
// (deactivates itself). Pooled by ArrowPool; prefab prefabs/battle/Arrow.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

class Arrow : public tk::Component {
  TK_COMPONENT(Arrow, tk::Component)
 public:
  float flightTime = 0.25f;   // seconds from release to the strike
  float stuckTime = 0.6f;     // seconds it stays in the ground before it goes back
  tk::Vec2 from{-1.2f, 0.7f}; // where it is released, relative to the strike point (the archers)
  bool isFlying = false;      // runtime: between release and strike
  tk::Vec2 target{};          // runtime: the strike point of this flight

  void OnEnable() override;
  void OnDisable() override { isFlying = false; }

 private:
  tk::Sequence DoFly();
};
