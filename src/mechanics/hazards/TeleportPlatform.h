// TeleportPlatform: one of two matching rings that name each other as `other`. At the end of every
// move it sends each crowd whose leader stands within 0.4 of it: the figures shrink into the ring
// one after another, a flash joins the pair, and they grow out of the other ring at the same
// offsets. Its platform is used up by the sending (travel count 0, no occupant: the X mark shows)
// and both rings take their used look. A teleporter without a partner that names it back is
// logged once and sends nobody.
// A scene component standing on a route platform; main thread.
#pragma once
#include "platform/core/Signal.h"
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/particles/ParticleSystem.h"

class CharacterGroup;
class Platform;

class TeleportPlatform : public tk::Component {
  TK_COMPONENT(TeleportPlatform, tk::Component)
 public:
  static constexpr float kReach = 0.4f;
  tk::Ref<TeleportPlatform> other;
  tk::Ref<tk::ParticleSystem> effectPS, groundPS, effect2PS;
  tk::Ref<Platform> currentPlatform;
  tk::Ref<tk::SpriteRenderer> main, main2;
  std::string active1, active2, deactive1, deactive2;
  std::string clip = "teleport1";
  bool isUsed = false;   // sent or received a crowd: shows the used look
  bool isSending = false;

  // Sends `group` to `other` (the send sequence; the receive sequence runs on the partner).
  void Transport(CharacterGroup* group);
  // The partner's side of a sending.
  void OnReceived(CharacterGroup* group);
  // The end of a move: sends every crowd standing on it.
  void OnFinish();
  // Whether the pair is sound: a partner that names this one back.
  bool IsPaired() const;

  void Start() override;
  void OnDisable() override;

 private:
  tk::Sequence DoSetUp();
  tk::Sequence DoSend(tk::Ref<CharacterGroup> group);
  tk::Sequence DoReceive(tk::Ref<CharacterGroup> group);
  void ShowUsed();
  tk::Connection connection_;
};
