// RopeTwist: the braid of a rope, short slanted strokes of a darker twist along its line, drawn
// over the line itself; a dark red twist while the rope is red. Beside the Liner it draws.
#pragma once
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

class Liner;

class RopeTwist : public tk::Renderer {
  TK_COMPONENT(RopeTwist, tk::Renderer)
 public:
  tk::Color twistColor = tk::Color::FromRGBA8(138, 90, 43);  // #8A5A2B
  tk::Color redTwistColor = tk::Color::FromRGBA8(142, 34, 40);
  float spacing = 0.14f;  // between strokes
  float width = 0.13f;    // across the rope

  void Draw(tk::Graphics& g) override;
};
