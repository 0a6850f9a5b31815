// TopHook: one end of a rope, an iron hook resting on an anchor. The player picks it up (only
// while the level's crowd registry lets pieces be dragged), drags it, and drops it: on a free
// anchor with the rope clear it hooks there (the anchor's event fires, every crowd plans a new
// path); any other drop puts it back on the anchor it came from. While dragged the rope is
// checked every 0.3 s and shows red when something lies across it, and the anchor under the
// finger glows. Lives on a child of its rope (Liner) with a touch collider; one end is dragged at
// a time.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider2D.h"
#include "presentation/sound/SFX.h"

class ConnectNode;
class Liner;

class TopHook : public tk::Component {
  TK_COMPONENT(TopHook, tk::Component)
 public:
  static constexpr uint32_t kNodeLayerMask = 1u << 12;  // the anchors' layer
  static constexpr float kCheckInterval = 0.3f;
  static constexpr float kTouchRadius = 0.4f;  // an anchor under the finger
  static constexpr float kDropRadius = 0.5f;   // an anchor the end is dropped on

  tk::Ref<Liner> liner;                 // the rope, found among the parents on creation
  int id = 0;                           // which point of the rope this end drives
  uint32_t mask = kNodeLayerMask;       // searched for an anchor on release
  tk::Vec2 defaultPos;                  // where the end rests: its anchor's position
  tk::Ref<ConnectNode> connectNode;     // the current anchor
  tk::Vec2 offset;                      // added to the end's drawn position
  SFX strapSFX = SFX::drop;             // end dropped
  SFX unstrapSFX = SFX::dragpin;        // end picked up
  bool isDown = false;                  // being dragged
  float checkTimer = 0.15f;             // time to the next blocking test
  uint32_t nodeMask = kNodeLayerMask;   // searched for anchors under the finger
  tk::Ref<ConnectNode> currentTouchNode;  // the anchor glowing under the finger
  bool isHint = false;                  // the hint points at this end: it pulses

  void Awake() override;
  void Update() override;

  // Hooks the end on `node` (it becomes taken) and moves it there. Any time after Awake.
  void SetUp(ConnectNode* node);
  // Places the end at the world point `pos` (plus offset) and moves the rope's point.
  void SetPos(tk::Vec2 pos);
  // Pointer handling, fed by Update from the pointer; callable from tests.
  void TouchDown();
  void Drag(tk::Vec2 world, float dt);
  void TouchUp();
  void SetHint(bool on);

 private:
  bool InputOpen() const;
  void Finish();
  float pulse_ = 0;
};
