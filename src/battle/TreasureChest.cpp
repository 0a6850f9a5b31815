#include "battle/TreasureChest.h"

#include "battle/CharacterGroup.h"
#include "battle/OrderHandler.h"

TK_REGISTER_COMPONENT(TreasureChest) { t.Field("sr", &TreasureChest::sr); }

void TreasureChest::Awake() {
  GetTransform();
  group = gameObject()->GetComponentInParent<CharacterGroup>();
}

void TreasureChest::Update() {}
void TreasureChest::StartUp() {}
void TreasureChest::Die(std::string) {}
void TreasureChest::Run() {}
void TreasureChest::Idle() {}
void TreasureChest::Fight() {}
void TreasureChest::Shock() {}
void TreasureChest::Win() {
  Play("openchest", false);
  Queue("idle", true);
}
void TreasureChest::Joy() {}
void TreasureChest::FollowPoint(std::vector<tk::Vec2>, tk::GameObject*) {}
void TreasureChest::FollowPoint(Character*) {}
