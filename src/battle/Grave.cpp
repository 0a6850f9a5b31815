#include "battle/Grave.h"

#include "battle/OrderHandler.h"

TK_REGISTER_COMPONENT(Grave) {
  t.Field("sr", &Grave::sr).Field("ps", &Grave::ps);
  t.Op("Show", &Grave::Show);
}

void Grave::Start() {
  if (!sr) sr = gameObject()->GetComponentInChildren<tk::Renderer>(true);
  if (!ps) ps = gameObject()->GetComponentInChildren<ParticlePuff>(true);
  int order = OrderHandler::GetOrder(transform().position().y);
  // Every part of the stone keeps the order, so the stone and its cross never split apart.
  for (auto* r : gameObject()->GetComponentsInChildren<tk::Renderer>(true)) r->SetSortingOrder(order);
  if (ps) ps->Play();
}

void Grave::Show() { gameObject()->SetActive(true); }
