// EnemyCastle: an enemy tower of stone with a red roof. The leader of every crowd that comes into
// its reach is noticed once per move: the tower plays a shooting sound for each, and an ally crowd
// takes `damage` (an arrow flies from the tower to its leader). It forgets the crowds at the end of
// every move. `anim` (a skeletal player) is optional; the animation names follow `n`.
// A scene component with a trigger collider; main thread.
#pragma once
#include "platform/core/Signal.h"
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

class CharacterGroup;

class EnemyCastle : public tk::Component {
  TK_COMPONENT(EnemyCastle, tk::Component)
 public:
  tk::Ref<tk::SpriteRenderer> sr;
  tk::Ref<tk::SkeletonAnimation> anim;
  int damage = 20;
  std::vector<tk::Ref<CharacterGroup>> groups;  // shot at during this move
  std::vector<std::string> shootSFXs{"arrow1", "arrow2"};
  std::string n;  // animation name suffix
  tk::Ref<tk::GameObject> numberPanel;
  int shots = 0;  // arrows loosed at ally crowds (for tests and tools)

  void Idle();
  void Fight();
  void Win();
  void Die(const std::string& animName);
  // The end of a move: every crowd may be shot at again.
  void OnFinish();

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter2D(tk::Collider2D* other) override;

 private:
  tk::Sequence DoSetUp();
  tk::Sequence DoShoot(tk::Ref<CharacterGroup> group);
  void Play(const std::string& name, bool loop);
  tk::Connection connection_;
};
