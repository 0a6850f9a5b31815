// ConnectNode: a rope anchor, an iron ring on a post (collider tagged "Node" on the anchors'
// layer). A rope end rests on it or not (isInUse); while a dragged end is over it, it glows and
// pulses (gold when free, red when taken) and fades out within a second when the finger leaves.
// A rope end newly hooked here fires hookCallBack (a level event: open a gate, show a crowd).
// Lives on the anchor's root in a rope level; `pos` is read once when it wakes.
#pragma once
#include <string>
#include <vector>

#include "mechanics/connect/NodeState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/sound/SFX.h"

class ConnectNode : public tk::Component {
  TK_COMPONENT(ConnectNode, tk::Component)
 public:
  static constexpr float kPulseStep = 0.07853982f;  // pi / 40 a frame

  tk::Vec2 pos;                               // world position; rope ends snap here
  tk::Ref<tk::SpriteRenderer> headSR;         // the ring
  std::vector<std::string> headSprites;       // the ring's image per NodeState
  bool isInUse = false;                       // a rope end is hooked here
  SFX canAttachSFX = SFX::switchpad;          // the finger reaches a free anchor
  SFX inUseSFX = SFX::pinBlock;               // the finger reaches a taken anchor
  tk::Color canAttachColor = tk::Color::FromRGBA8(255, 200, 61);
  tk::Color inUseColor = tk::Color::FromRGBA8(229, 72, 77);
  tk::Ref<tk::SpriteRenderer> lightSR;        // the glow behind the ring
  tk::Event hookCallBack;                     // a rope end newly hooked here
  bool isChecking = false;                    // the finger is over the anchor: the glow pulses
  tk::Color c = tk::Color::FromRGBA8(255, 200, 61);  // current glow colour
  float a = 0;                                // pulse phase
  bool isHint = false;                        // the hint points here: it pulses until hooked

  void Awake() override;
  void Update() override;

  // The ring's image for `type`; isInUse follows (Unavailable). Any time.
  void SetState(NodeState type);
  NodeState State() const { return isInUse ? NodeState::Unavailable : NodeState::Available; }
  // Fires hookCallBack: a rope end has just been hooked here.
  void OnHook();
  // The finger has reached the anchor: glow (and sound) by whether it is free.
  void SetLimit();
  // The finger has left: the glow fades out.
  void SetNormal();
  // Shows or clears the hint's pulse on this anchor.
  void SetHint(bool on);

 private:
  void ShowHead(NodeState type);
};
