/*
 * Moves one cone between its authored height and a sunk one, with at most one ease running at a
 * time.
 */
#include "mechanics/hazards/Spike.h"

#include "mechanics/hazards/PlatformOccupant.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(Spike) {
  t.Field("anim", &Spike::anim).Field("srs", &Spike::srs).Field("sink", &Spike::sink);
  t.Op("Show", &Spike::Show).Op("Hide", &Spike::Hide);
}

void Spike::Awake() {
  if (!anim) anim = gameObject()->GetComponent<tk::Animator>();
  if (srs.empty())
    for (auto* sr : gameObject()->GetComponentsInChildren<tk::SpriteRenderer>(true)) srs.emplace_back(sr);
  // Show and Hide both aim relative to this height, so it must be read before either moves the
  // cone. At 0.5 with a sink of 0.22, the sunk height is 0.28.
  baseY_ = transform().localPosition().y;
  based_ = true;
}

void Spike::Start() {
  const int order = PlatformOccupant::Order(transform().position().y);
  for (size_t i = 0; i < srs.size() && i < 3; ++i)
    if (srs[i]) srs[i]->SetSortingOrder(order - int(i));
}

void Spike::Show() {
  raised_ = true;
  if (anim) anim->SetTrigger("Show");
  if (gameObject()->activeInHierarchy()) Move(baseY_);
}

void Spike::Hide() {
  raised_ = false;
  if (anim) anim->SetTrigger("Hide");
  // An inactive cone is put at its sunk height directly instead of easing there.
  if (gameObject()->activeInHierarchy())
    Move(baseY_ - sink);
  else
    transform().SetLocalPosition({transform().localPosition().x, baseY_ - sink});
}

void Spike::Move(float toY) {
  // Without this, a Hide soon after a Show would leave two eases pulling the cone towards
  // different heights.
  if (moveId_) StopSequence(moveId_);
  moveId_ = StartSequence(DoMove(toY));
}

tk::Sequence Spike::DoMove(float toY) {
  for (int i = 0; i < 12; ++i) {
    tk::Vec2 p = transform().localPosition();
    // Covers 35% of the gap per frame; of a 0.22 gap about 0.001 is left after 12 frames, and the
    // last line removes it.
    p.y += (toY - p.y) * 0.35f;
    transform().SetLocalPosition(p);
    co_await tk::NextFrame();
  }
  transform().SetLocalPosition({transform().localPosition().x, toY});
}
