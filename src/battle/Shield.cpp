#include "battle/Shield.h"

#include "battle/CharacterGroup.h"
#include "battle/OrderHandler.h"

TK_REGISTER_COMPONENT(Shield) { t.Field("ps", &Shield::ps).Field("sr", &Shield::sr); }

void Shield::Awake() {
  GetTransform();
  group = gameObject()->GetComponentInParent<CharacterGroup>();
  sr = gameObject()->GetComponentInChildren<tk::SpriteRenderer>(true);
  order = OrderHandler::GetOrder(transform().position().y);
  if (sr) sr->SetSortingOrder(order);
  ps = gameObject()->GetComponentInChildren<ParticlePuff>(true);
  if (ps) ps->Play();
}

void Shield::Update() {}
void Shield::StartUp() {}
void Shield::Die(std::string) {}
void Shield::Run() {}
void Shield::Idle() {}
void Shield::Fight() {}
void Shield::Shock() {}
void Shield::Win() {}
void Shield::Joy() {}
void Shield::FollowPoint(std::vector<tk::Vec2>, tk::GameObject*) {}
void Shield::FollowPoint(Character*) {}
