// IslandZoom: the pinch of build mode, with the mouse wheel standing in for it. Each wheel notch
// over the island zooms its content by `step` about the pointer, between minZoom and maxZoom; the
// island's scroll area then keeps the content's edges in view as after a drag. Off while dragging
// is off (a build panel open, the island moving to a house: BuildModeController::active). Leaving
// build mode zooms back to 1. On the island (its ScrollRect's object), whose wheel does not scroll.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

class IslandZoom : public tk::Component {
  TK_COMPONENT(IslandZoom, tk::Component)
 public:
  float minZoom = 1, maxZoom = 2;
  float step = 0.1f;  // zoom per wheel notch
  float zoom = 1;     // the content's scale now

  void Update() override;
  void OnDisable() override;
  // Zooms to `to` (clamped) about a point in window pixels; refused while dragging is off.
  void ZoomAt(float to, tk::Vec2 screen);
  // Zooms about the island's centre (scripts, tests).
  void SetZoom(float to);
};
