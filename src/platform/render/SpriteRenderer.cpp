/*
 * Translates the object's transform and the sprite's fields into one SpriteDraw for Graphics,
 * skipping sprites without a path or fully transparent.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Graphics.h"

namespace tk {

TK_REGISTER_COMPONENT(SpriteRenderer) {
  t.Field("sprite", &SpriteRenderer::sprite).Field("size", &SpriteRenderer::size);
  t.Field("pivot", &SpriteRenderer::pivot).Field("flipX", &SpriteRenderer::flipX).Field("flipY", &SpriteRenderer::flipY);
  t.Op("SetSprite", &SpriteRenderer::SetSprite);
}

void SpriteRenderer::Draw(Graphics& g) {
  if (sprite.empty() || color.a <= 0) return;
  const Vec2 s = transform().lossyScale();
  SpriteDraw d;
  d.position = transform().position();
  d.size = {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
  d.rotation = transform().rotation();
  d.pivot = pivot;
  d.tint = color;
  // The size above drops the scale's sign, so a negative scale becomes a flip here; with flipX
  // also set the two cancel out.
  d.flipX = flipX != (s.x < 0);
  d.flipY = flipY != (s.y < 0);
  g.DrawSprite(sprite, d);
}

}  // namespace tk
