// ChainLightning: a free-standing decorative lightning, a chain of bolts (LightningBolt) that
// jumps between random points about its object and is redrawn every refreshInterval seconds: bolt 0
// from the object to the first point, bolt i from point i − 1 to point i. The points lie within
// `spread` of the object on each axis. The hammer crackles with a small one.
// Its draws come from a generator of its own, so a decoration never changes the game's draws.
// A scene component; the bolts' lines are children of its object. Main thread.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "presentation/effects/LightningBolt.h"

class ChainLightning : public tk::Component {
  TK_COMPONENT(ChainLightning, tk::Component)
 public:
  tk::Ref<tk::GameObject> strandTemplate, glowTemplate;  // each with a line renderer, kept hidden
  int chainLength = 3;
  int lightnings = 2;  // strands per bolt
  float nextRefresh = 0;
  float segmentLength = 0.2f;
  float spread = 2.0f;           // how far the points stray from the object, on each axis
  float refreshInterval = 0.01f;  // seconds between two drawings
  std::vector<LightningBolt> LightningBolts;
  std::vector<tk::Vec2> Targets;  // one per bolt, relative to the object

  void Awake() override;
  void Update() override;
  // New points for the chain (one per bolt) and every bolt shown.
  void BuildChain();
  // Draws the chain through the current points.
  void Draw();

 private:
  tk::Random draws_{0xC4A1u};
};
