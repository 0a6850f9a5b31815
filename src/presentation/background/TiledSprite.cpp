/*
 * Fills a rectangle with copies of one sprite, drawn row by row from the bottom left corner, with
 * the grid shifted back by the fractional part of the offset.
 */
#include "presentation/background/TiledSprite.h"

#include <cmath>

#include "platform/render/Graphics.h"

TK_REGISTER_COMPONENT(TiledSprite) {
  t.Field("sprite", &TiledSprite::sprite).Field("size", &TiledSprite::size);
  t.Field("tileSize", &TiledSprite::tileSize).Field("offset", &TiledSprite::offset);
  t.Op("SetOffset", &TiledSprite::SetOffset).Op("GetOffset", &TiledSprite::GetOffset);
}

void TiledSprite::Draw(tk::Graphics& g) {
  if (sprite.empty() || color.a <= 0) return;
  const tk::Vec2 s = transform().lossyScale();
  const float tw = tileSize.x * std::fabs(s.x), th = tileSize.y * std::fabs(s.y);
  // Keeps a zero or tiny tile size from dividing by zero or asking for a huge number of tiles
  // below.
  if (tw <= 1e-4f || th <= 1e-4f) return;
  const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  const tk::Vec2 c = transform().position();
  const float left = c.x - w * 0.5f, bottom = c.y - h * 0.5f;
  // A texture offset of +u shows texture further along u: the image moves toward -u.
  const float fx = offset.x - std::floor(offset.x), fy = offset.y - std::floor(offset.y);
  // The extra tile fills the gap the shift opens at the far edge. Width 5 with tiles of 2 gives 3
  // + 1 = 4; shifted by 0.75 tile they span -1.5 to 6.5.
  const int nx = int(std::ceil(w / tw)) + 1, ny = int(std::ceil(h / th)) + 1;
  tk::SpriteDraw d;
  d.size = {tw, th};
  d.pivot = {0, 0};
  d.tint = color;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      d.position = {left + (float(i) - fx) * tw, bottom + (float(j) - fy) * th};
      g.DrawSprite(sprite, d);
    }
}
