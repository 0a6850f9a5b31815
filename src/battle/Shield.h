// A shield pickup (its multiplyLevel is the multiplier it gives): a sorted sprite with a sparkle;
// never walks, turns or re-sorts. Owned by its object.
#pragma once
#include "battle/Character.h"
#include "battle/ParticlePuff.h"
#include "platform/render/SpriteRenderer.h"

class Shield : public Character {
  TK_COMPONENT(Shield, Character)
 public:
  tk::Ref<ParticlePuff> ps;
  tk::Ref<tk::SpriteRenderer> sr;

  void Awake() override;
  void Update() override;
  void StartUp() override;
  void Die(std::string anim) override;
  void Run() override;
  void Idle() override;
  void Fight() override;
  void Shock() override;
  void Win() override;
  void Joy() override;
  void FollowPoint(std::vector<tk::Vec2> points, tk::GameObject* target) override;
  void FollowPoint(Character* character) override;
};
