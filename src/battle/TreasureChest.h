// The treasure chest pickup: opens when a crowd reaches it; never walks, turns or re-sorts.
// Owned by its object.
#pragma once
#include "battle/Character.h"
#include "platform/render/SpriteRenderer.h"

class TreasureChest : public Character {
  TK_COMPONENT(TreasureChest, Character)
 public:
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
