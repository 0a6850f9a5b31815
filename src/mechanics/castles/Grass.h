// Grass: a tuft of level dressing. Two frames after start it takes the ground theme's tint (as
// Dirt does; with overrideColor other than -1 only colors[0]) and a random flip, and unless its
// colour is overridden it looks up to ten times for a free spot in x [-4, 4], y [-6, 5] (no
// collider within `radius`), moves there or hides, and sorts by its new height.
// Scene component beside its sprites. No game rules.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class Grass : public tk::Component {
  TK_COMPONENT(Grass, tk::Component)
 public:
  std::vector<tk::Color> colors;
  int overrideColor = -1;
  float radius = 0.5f;
  int floor = 0;  // the depth band added to the sorting order (× 60)
  void Start() override;

 private:
  tk::Sequence DoSetUp();
};
