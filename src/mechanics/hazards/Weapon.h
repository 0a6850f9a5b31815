// Weapon: what the big sword and the hammer share. On Init (one frame after start) it registers as
// a collectable, lies on the platform nearest to it (keeping that platform on offer) and listens
// for the end of every move. At the end of a move, or when a hero crowd touches it, the first
// registered crowd whose leader is within 0.7 takes it: that crowd strikes (Strike) and the weapon
// switches itself off, releasing its platform. With nobody near it waits for the next move.
// A scene component; main thread.
#pragma once
#include "platform/core/Signal.h"
#include "battle/CollectableObject.h"
#include "platform/core/TypeBuilder.h"

class CharacterGroup;
class Platform;

class Weapon : public CollectableObject {
  TK_COMPONENT(Weapon, CollectableObject)
 public:
  tk::Ref<Platform> currentPlatform;

  void Init() override;
  void OnCollect() override;
  // The end of a move: a crowd beside it takes it.
  void OnFinish();

  void OnDisable() override;

 protected:
  // The crowd that took the weapon strikes with it.
  virtual void Strike(CharacterGroup& group) = 0;

 private:
  tk::Connection connection_;
};
