// The base of the pickups that stand still on the map (food, the shield, the chest): a figure that
// never walks, fights, turns or re-sorts; its sprite is found on creation. Owned by its object.
#pragma once
#include "battle/Character.h"
#include "platform/render/SpriteRenderer.h"

class StandingPickup : public Character {
  TK_COMPONENT(StandingPickup, Character)
 public:
  tk::Ref<tk::SpriteRenderer> sr;

  void Awake() override;
  void Update() override {}
  void StartUp() override {}
  void Die(std::string) override {}
  void Run() override {}
  void Idle() override {}
  void Fight() override {}
  void Shock() override {}
  void Win() override {}
  void Joy() override {}
  void FollowPoint(std::vector<tk::Vec2>, tk::GameObject*) override {}
  void FollowPoint(Character*) override {}

 protected:
  // Finds the sprite below and gives it the depth order of the pickup's height.
  void SortSprite();
};
