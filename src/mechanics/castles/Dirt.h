// Dirt: level dressing of castle levels: a patch tinted by the ground theme in Block mode
// (colors[theme index]) and with colors[0] in the other modes. No game rules. Scene component
// beside a SpriteRenderer.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

class Dirt : public tk::Component {
  TK_COMPONENT(Dirt, tk::Component)
 public:
  std::vector<tk::Color> colors;
  // The tint for the level `asker` plays in (colors[0] outside Block mode); white without colours.
  static tk::Color ThemeColor(const tk::Component& asker, const std::vector<tk::Color>& colors);
  void Start() override;
};
