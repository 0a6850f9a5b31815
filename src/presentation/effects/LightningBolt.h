// LightningBolt: one bolt of a ChainLightning: a few jagged strands and a glow line between a
// source and a target. Plain data owned by its ChainLightning; its line renderers are copies of
// the chain's templates, children of the chain's object, and go with it.
#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/LineRenderer.h"

class LightningBolt {
 public:
  std::vector<tk::Ref<tk::LineRenderer>> lineRenderer;  // the strands
  tk::Ref<tk::LineRenderer> lightRenderer;             // the glow
  float SegmentLength = 0.2f;
  int Index = 0;
  bool IsActive = false;

  LightningBolt(float segmentLength, int index) : SegmentLength(segmentLength), Index(index) {}
  // Copies `strand` `lines` times and `glow` once under `parent`, all hidden. A template without
  // a line renderer gives no line.
  void Init(int lines, const tk::GameObject& strand, const tk::GameObject& glow, tk::GameObject& parent);
  // Shows every line.
  void Activate();
  // Redraws the bolt from `source` to `target` (world points), kinked by `draws`.
  void DrawLightning(tk::Vec2 source, tk::Vec2 target, tk::Random& draws);
  // The vertices a strand gets for a bolt of length `distance`.
  int VertexCount(float distance) const;
};
