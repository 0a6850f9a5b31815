// Level: a lever with a red knob. The first figure to reach it pulls it (Active): the knob flips,
// every object of `objs` is switched (its IOnActivated: bridges lower, metal spikes toggle), in
// order, and `callback` runs (the level's own reaction: opening the road a bridge stands for).
// Its sign shows a bridge when the first object's name contains "Bridge", else spikes. It occupies
// its route platform until pulled. A lever whose objects switch nothing is logged once.
// A scene component with a trigger collider; main thread.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"

class Level : public tk::Component {
  TK_COMPONENT(Level, tk::Component)
 public:
  tk::Ref<tk::Animator> anim;                    // optional
  std::vector<tk::Ref<tk::SpriteRenderer>> srs;  // base, knob, sign
  std::string activeBridgeSprite, activeTrapSprite, deactiveSprite;
  std::string activeSFX = "switchpad";
  std::vector<tk::Ref<tk::GameObject>> objs;
  tk::Event callback;
  bool isActive = false;  // already pulled
  tk::Ref<tk::GameObject> knob;  // the handle that flips (optional)

  // Pulls the lever; once.
  void Active();
  // Whether the sign shows the bridge (the first object's name contains "Bridge").
  bool ShowsBridge() const;

  void Start() override;
  void OnTriggerEnter2D(tk::Collider2D* other) override;

 private:
  tk::Sequence DoOccupy();
  tk::Sequence DoFlip();
};
