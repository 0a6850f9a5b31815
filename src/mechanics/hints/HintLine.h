// HintLine: makes the pattern of a hint line run along it. Our LineRenderer draws a plain
// two-colour gradient (no texture), so the scroll works on that gradient: `offset` grows by `m`
// every frame and its x part, wrapped to 0..1, is the phase of a back-and-forth blend between
// the line's two authored colours, which reads as colour running from one end to the other.
// `m.y` only moves `offset.y` (kept for scripts; a gradient has no second direction).
// A scene component on (or above) the LineRenderer it animates; lives as long as that object.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/LineRenderer.h"

class HintLine : public tk::Component {
  TK_COMPONENT(HintLine, tk::Component)
 public:
  tk::Ref<tk::LineRenderer> lineMat;  // the line; the first LineRenderer on this object or below when unset
  tk::Vec2 m{0.02f, 0};               // scroll per frame
  tk::Vec2 offset{0, 0};              // scroll so far

  // Takes the line and its authored colours.
  void Start() override;
  void Update() override;
  // The blend of the colours at scroll phase `x` (wrapped to 0..1): 0 at whole numbers, 1 at halves.
  static float Phase(float x);

 private:
  tk::Color from_ = tk::Color::White(), to_ = tk::Color::White();
  bool hasLine_ = false;
};
