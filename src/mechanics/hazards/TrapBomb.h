// TrapBomb: a round black bomb with a lit fuse. The first figure to touch it sets it off: its crowd
// takes `damage` (at once, or once the crowd stands still), a bright burst plays and the bomb and
// its number hide. It keeps its route platform occupied, but hidden it no longer counts.
// A scene component with a trigger collider; main thread.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"

class TrapBomb : public tk::Component {
  TK_COMPONENT(TrapBomb, tk::Component)
 public:
  static constexpr int kEffectBlast = 5;
  int damage = 10;
  tk::Ref<tk::SpriteRenderer> sr;
  std::string explodeSFX = "smoke";
  bool explodeImmediately = false;
  tk::Ref<tk::GameObject> numberPanel;
  int order = 0;  // the sorting order of its height, set on start
  bool isUsed = false;

  void Start() override;
  void OnTriggerEnter2D(tk::Collider2D* other) override;

 private:
  tk::Sequence DoSetUp();
};
