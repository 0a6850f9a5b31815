// The roof of a castle; see Roof.h.
#include "mechanics/castles/Roof.h"

#include "mechanics/castles/Castle.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(Roof) {
  t.Field("castle", &Roof::castle).Field("sr", &Roof::sr);
  t.Field("roofAlly", &Roof::roofAlly).Field("roofEnemy", &Roof::roofEnemy).Field("dirtPS", &Roof::dirtPS);
  t.Op("PlayDirt", &Roof::PlayDirt).Op("Shown", &Roof::Shown);
  t.Runtime({"castle"});
}

void Roof::SetUp(Castle* c) {
  castle = c;
  // A null castle counts as the enemies': only a non-null `c` with isAlly set picks roofAlly.
  if (sr) sr->SetSprite(c && c->isAlly ? roofAlly : roofEnemy);
}

void Roof::PlayDirt() {
  if (!dirtPS) return;
  // The dust's object may be inactive in the scene, so it is activated before Play.
  dirtPS->gameObject()->SetActive(true);
  dirtPS->Play();
}

// Without a renderer the result is an empty string.
std::string Roof::Shown() const { return sr ? sr->sprite : std::string(); }
