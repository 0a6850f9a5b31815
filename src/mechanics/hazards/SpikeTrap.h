// SpikeTrap: grey cones on a dark plate. The first hero or enemy figure to step in breaks it:
// 0.3 s later its crowd takes `damage`; the cones bend (brokenSprite) and the number panel hides.
// Single use; it occupies its route platform until it is used.
// A scene component with a trigger collider; lives with the level's copy. Main thread.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/particles/ParticleSystem.h"

class CharacterGroup;

class SpikeTrap : public tk::Component {
  TK_COMPONENT(SpikeTrap, tk::Component)
 public:
  int damage = 10;
  bool isActive = true;
  std::string brokenSprite;
  std::vector<tk::Ref<tk::SpriteRenderer>> srs;
  std::string breakSFX = "trap", slashSFX = "slice";  // clips of the sound table
  tk::Ref<tk::ParticleSystem> ps;                      // found among the children on start
  tk::Ref<tk::GameObject> numberPanel;

  void Start() override;
  void OnTriggerEnter2D(tk::Collider2D* other) override;

 private:
  tk::Sequence DoOccupy();
  tk::Sequence DoStrike(tk::Ref<CharacterGroup> group);
};
