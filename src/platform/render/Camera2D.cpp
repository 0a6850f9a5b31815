#include "platform/render/Camera2D.h"

#include <algorithm>

namespace tk {

float Camera2D::PixelsPerUnit(int viewportHeight) const {
  // A zero or negative size would divide by zero below; keep a tiny positive one instead.
  float size = std::max(orthoSize, 1e-4f);
  return float(viewportHeight) / (2.0f * size);
}

Vec2 Camera2D::WorldToScreen(Vec2 world, int w, int h) const {
  float ppu = PixelsPerUnit(h);
  return {w * 0.5f + (world.x - position.x) * ppu, h * 0.5f - (world.y - position.y) * ppu};
}

Vec2 Camera2D::ScreenToWorld(Vec2 px, int w, int h) const {
  float ppu = PixelsPerUnit(h);
  return {position.x + (px.x - w * 0.5f) / ppu, position.y - (px.y - h * 0.5f) / ppu};
}

Rect Camera2D::VisibleWorld(int w, int h) const {
  float ppu = PixelsPerUnit(h);
  float halfW = w * 0.5f / ppu, halfH = h * 0.5f / ppu;
  return {position.x - halfW, position.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace tk
