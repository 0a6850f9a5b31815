// Liner: one rope, a straight braided line between its two ends (TopHook), each hooked on an
// anchor (ConnectNode). Its edge collider runs through the two points (what other ropes' checks
// meet) and its fence, a band `fenceWidth` wide along the line on the rope's layer, is what the
// walking grid sees (reaching half a width past each end): a rope across a doorway closes it. A rope with something across it (a hit
// on `mask` other than its own colliders) turns red.
// Lives on the rope's root in a rope level, its ends as children; registers with LinerManager on
// start, which picks its tint by registration order.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"

class ConnectNode;
class TopHook;

class Liner : public tk::Component {
  TK_COMPONENT(Liner, tk::Component)
 public:
  // Walls (10) and ropes (11): what a rope may not cross.
  static constexpr uint32_t kDefaultMask = (1u << 10) | (1u << 11);

  tk::Ref<tk::LineRenderer> lr;                  // the line, two points in world space
  std::vector<tk::Ref<ConnectNode>> nodes;       // the anchor each end starts on, in end order
  std::vector<tk::Ref<TopHook>> hooks;           // the two ends, in the same order
  tk::Ref<tk::EdgeCollider2D> ec2d;              // through the two points
  tk::Ref<tk::PolygonCollider2D> fence;          // the band the grid sees (optional)
  float fenceWidth = 0.6f;
  std::vector<tk::Vec2> points;                  // the two end positions (world)
  std::vector<tk::Color> defaultGradient;        // the line's own colours, read on start
  std::vector<tk::Color> redGradient{tk::Color::FromRGBA8(229, 72, 77), tk::Color::FromRGBA8(229, 72, 77)};
  std::vector<tk::Color> ropeMaterials;          // tints, picked by registration order
  uint32_t mask = kDefaultMask;                  // what blocks the rope

  // Hooks the ends on their anchors and registers the rope.
  void Start() override;

  // Moves end `id` (0 or 1) to the world point `pos`: the line, the edge and the fence follow.
  void SetPoint(int id, tk::Vec2 pos);
  // Whether something on `mask` (not this rope) lies across the line from point 0 to point 1.
  bool CheckCollide() const;
  // The line's own colours when `state` is true, red when false.
  void SetLimit(bool state);
  bool IsRed() const { return isRed_; }
  // Tints the line with ropeMaterials[index mod count]; nothing without tints.
  void SetColor(int index);

 private:
  bool isRed_ = false;
};
