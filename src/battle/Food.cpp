#include "battle/Food.h"

#include "battle/CharacterGroup.h"
#include "battle/OrderHandler.h"

TK_REGISTER_COMPONENT(Food) { t.Field("sr", &Food::sr); }

void Food::Awake() {
  GetTransform();
  group = gameObject()->GetComponentInParent<CharacterGroup>();
  sr = gameObject()->GetComponentInChildren<tk::SpriteRenderer>(true);
  order = OrderHandler::GetOrder(transform().position().y);
  if (sr) sr->SetSortingOrder(order);
}

void Food::Update() {}
void Food::StartUp() {}
void Food::Die(std::string) {}
void Food::Run() {}
void Food::Idle() {}
void Food::Fight() {}
void Food::Shock() {}
void Food::Win() {}
void Food::Joy() {}
void Food::FollowPoint(std::vector<tk::Vec2>, tk::GameObject*) {}
void Food::FollowPoint(Character*) {}
