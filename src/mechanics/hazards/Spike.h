// Spike: one cone of a metal spike trap. Show raises it out of the plate, Hide sinks it (a short
// ease of its local height; an Animator on it, when authored, gets the triggers "Show" / "Hide"
// as well). Sorted on creation at the depth of its height, 0, −1, −2 for its renderers.
// A scene component below its SpikeTrapMetal; main thread.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"

class Spike : public tk::Component {
  TK_COMPONENT(Spike, tk::Component)
 public:
  tk::Ref<tk::Animator> anim;                     // optional; found on creation
  std::vector<tk::Ref<tk::SpriteRenderer>> srs;   // its renderers, sorted on creation
  float sink = 0.22f;                             // how far it sinks into the plate

  void Show();
  void Hide();
  bool IsRaised() const { return raised_; }

  void Awake() override;
  void Start() override;

 private:
  void Move(float toY);
  tk::Sequence DoMove(float toY);
  tk::SequenceId moveId_{};
  bool raised_ = true;
  float baseY_ = 0;
  bool based_ = false;
};
