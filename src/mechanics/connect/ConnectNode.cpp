// ConnectNode: a rope anchor's state, glow and event; see ConnectNode.h.
#include "mechanics/connect/ConnectNode.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/sound/SoundManager.h"

TK_REGISTER_COMPONENT(ConnectNode) {
  t.Field("pos", &ConnectNode::pos).Field("headSR", &ConnectNode::headSR).Field("headSprites", &ConnectNode::headSprites);
  t.Field("isInUse", &ConnectNode::isInUse).Field("canAttachSFX", &ConnectNode::canAttachSFX);
  t.Field("inUseSFX", &ConnectNode::inUseSFX).Field("canAttachColor", &ConnectNode::canAttachColor);
  t.Field("inUseColor", &ConnectNode::inUseColor).Field("lightSR", &ConnectNode::lightSR);
  t.Field("hookCallBack", &ConnectNode::hookCallBack).Field("isChecking", &ConnectNode::isChecking);
  t.Field("c", &ConnectNode::c).Field("a", &ConnectNode::a).Field("isHint", &ConnectNode::isHint);
  t.Op("SetState", &ConnectNode::SetState).Op("OnHook", &ConnectNode::OnHook);
  t.Op("SetLimit", &ConnectNode::SetLimit).Op("SetNormal", &ConnectNode::SetNormal);
  t.Runtime({"pos", "isInUse", "isChecking", "c", "a", "isHint"});
}

namespace {
constexpr tk::Color kHintColor = tk::Color::FromRGBA8(255, 200, 61);  // gold, as a free anchor under the finger

void PlaySfx(SFX name) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(name, 1, 0);
}
}  // namespace

// Reads the anchor's position once, so moving the anchor later does not move the point where ropes
// snap. The anchor starts free and dark; Liner::Start marks it taken when it hooks an end here.
void ConnectNode::Awake() {
  pos = transform().position();
  SetState(NodeState::Available);
  if (lightSR) lightSR->SetAlpha(0);
}

// Changes the image only and leaves isInUse alone. A state beyond the end of headSprites keeps the
// present image.
void ConnectNode::ShowHead(NodeState type) {
  const size_t i = size_t(type);
  if (headSR && i < headSprites.size()) headSR->SetSprite(headSprites[i]);
}

// Only Unavailable counts as taken; passing InUse here would mark the anchor free. That is why the
// looks under the finger go through ShowHead instead.
void ConnectNode::SetState(NodeState type) {
  ShowHead(type);
  isInUse = type == NodeState::Unavailable;
}

void ConnectNode::OnHook() { hookCallBack.Invoke(); }

// Picks look, colour and sound from isInUse, which stays unchanged. The anchor a dragged end came
// from shows as free, since TopHook::TouchDown has released it.
void ConnectNode::SetLimit() {
  isChecking = true;
  if (isInUse) {
    ShowHead(NodeState::InUse);
    c = inUseColor;
    PlaySfx(inUseSFX);
  } else {
    ShowHead(NodeState::CanAttach);
    c = canAttachColor;
    PlaySfx(canAttachSFX);
  }
}

// Brings back the resting image from isInUse. The glow is not cut here: once isChecking is false,
// Update fades it out, or goes over to the hint's pulse if one is on.
void ConnectNode::SetNormal() {
  isChecking = false;
  ShowHead(isInUse ? NodeState::Unavailable : NodeState::Available);
}

void ConnectNode::SetHint(bool on) {
  isHint = on;
  // Clearing the hint darkens the glow at once, except while the finger is over the anchor, when
  // the finger's own pulse goes on.
  if (!on && !isChecking && lightSR) lightSR->SetAlpha(0);
}

void ConnectNode::Update() {
  if (!lightSR) return;
  if (isChecking || isHint) {
    // The finger's colour wins over the hint's. The alpha runs from 0.05 to 0.55 under the finger
    // and from 0.25 to 0.95 for a hint.
    tk::Color glow = isChecking ? c : kHintColor;
    // The hint pulses brighter than the finger's glow: it has to be found on the whole screen.
    glow.a = isChecking ? 0.3f + 0.25f * std::sin(a) : 0.6f + 0.35f * std::sin(a);
    lightSR->SetColor(glow);
    // Both pulses share this phase; at π/40 a frame one pulse lasts 80 frames.
    a += kPulseStep;
  } else if (lightSR->color.a > 0) {
    // Alpha falls by 1 per second and stops at 0, so a glow left at 0.55 is gone in 0.55 s.
    lightSR->SetAlpha(std::max(0.f, lightSR->color.a - scene()->time().deltaTime));
  }
}
