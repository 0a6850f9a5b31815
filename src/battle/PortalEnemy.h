// PortalEnemy: a purple swirl that feeds the crowd nearest to it. Two frames after it starts it
// takes the registered crowd whose leader is nearest (any side, within kFeedReach; with none
// that near it logs once and does nothing); after every finished move that
// crowd gains 10 and a new figure steps out of the swirl, until a hero crowd arrives at the fed
// crowd and breaks the portal (Break: shards, switched off).
// A scene component of the level; the fed crowd keeps a Ref to it. Main thread.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"

class CharacterGroup;

class PortalEnemy : public tk::Component {
  TK_COMPONENT(PortalEnemy, tk::Component)
 public:
  static constexpr int kFeed = 10;
  static constexpr int kEffectTeleport = 4, kEffectBreak = 9;
  // A crowd farther than this from the swirl is not fed: the portal is logged and does nothing.
  static constexpr float kFeedReach = 2.0f;
  tk::Ref<CharacterGroup> group;  // the crowd fed; null until found
  std::string breakSFX = "smoke", teleportSFX = "teleport2";  // clips of the sound table

  // Heroes reached the fed crowd: shards, the sound, switched off for good.
  void Break();
  // The end of a move: the fed crowd grows by one more figure and 10.
  void OnFinish();
  tk::Sequence DoAdd();

  void Start() override;
  void OnDisable() override;

 private:
  tk::Sequence DoSetUp();
  tk::Connection connection_;
};
