// An image repeated over a rectangle (`size` world units, centred on the object), in tiles of
// `tileSize`, shifted by a texture offset `offset` in tiles (what a scrolling material moves).
// Tiles at the edges are drawn whole, so the fill may pass the rectangle by less than one tile:
// meant for backdrops larger than the view. Rotation is not applied (backdrops stay upright).
#pragma once
#include <string>

#include "platform/render/Renderer.h"

class TiledSprite : public tk::Renderer {
  TK_COMPONENT(TiledSprite, tk::Renderer)
 public:
  std::string sprite;
  tk::Vec2 size{5, 9};
  tk::Vec2 tileSize{1, 1};
  tk::Vec2 offset{0, 0};  // in tiles; only its fractional part matters

  void SetOffset(tk::Vec2 o) { offset = o; }
  tk::Vec2 GetOffset() const { return offset; }
  void Draw(tk::Graphics& g) override;
};
