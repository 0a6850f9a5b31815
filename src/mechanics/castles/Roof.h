// Roof: the top of a castle: red with a dark flag while the castle is the enemies', blue with a
// white flag once it is the heroes'. It rides on the top floor and raises dust when it lands.
// A scene component under its Castle. Main thread.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/particles/ParticleSystem.h"

class Castle;

class Roof : public tk::Component {
  TK_COMPONENT(Roof, tk::Component)
 public:
  tk::Ref<Castle> castle;
  tk::Ref<tk::SpriteRenderer> sr;
  std::string roofAlly, roofEnemy;  // image paths
  tk::Ref<tk::ParticleSystem> dirtPS;

  // Stores `c` and shows the heroes' roof when it is an ally castle, else the enemies'.
  void SetUp(Castle* c);
  void PlayDirt();
  // The image shown now: roofAlly or roofEnemy.
  std::string Shown() const;
};
