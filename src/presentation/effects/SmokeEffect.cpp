/*
 * Places a particle effect at a point, under a parent or on a sprite's shape, activating the
 * object before ps plays.
 */
#include "presentation/effects/SmokeEffect.h"

#include "platform/render/SpriteRenderer.h"

TK_REGISTER_COMPONENT(SmokeEffect) {
  t.Field("ps", &SmokeEffect::ps).Field("otherPS", &SmokeEffect::otherPS);
}

void SmokeEffect::Active(tk::Vec2 pos) {
  transform().SetPosition(pos);
  gameObject()->SetActive(true);
  if (ps) ps->Play();
}

void SmokeEffect::Active(tk::GameObject* parent) {
  gameObject()->SetParent(parent, false);
  transform().SetLocalPosition({0, 0});
  gameObject()->SetActive(true);
  if (ps) ps->Play();
}

void SmokeEffect::Active(tk::SpriteRenderer* sr) {
  gameObject()->SetActive(true);
  // The shapes are set before Play so that the first particles already come from the sprite.
  if (ps) ps->SetShapeSprite(sr);
  for (auto& other : otherPS)
    if (other) other->SetShapeSprite(sr);
  if (ps) ps->Play();
}

bool SmokeEffect::IsUsing() const { return isUsing || (ps && ps->IsPlaying()); }
