// An orthographic 2D camera: where the view is centred in the world and how much of it shows.
// World y points up, screen y points down; the visible height is 2 * orthoSize world units and
// the visible width follows the viewport's aspect. A plain value: copy it freely.
#pragma once
#include "platform/core/Math.h"

namespace tk {

struct Camera2D {
  Vec2 position;         // world point shown at the centre of the viewport
  float orthoSize = 5;   // half the visible height in world units

  // Pixels per world unit for a viewport of the given height (orthoSize must be > 0).
  float PixelsPerUnit(int viewportHeight) const;
  // World point to pixel coordinates (top-left origin) in a viewport of w × h pixels.
  Vec2 WorldToScreen(Vec2 world, int w, int h) const;
  // Pixel coordinates to the world point under them; inverse of WorldToScreen.
  Vec2 ScreenToWorld(Vec2 px, int w, int h) const;
  // The world rectangle the viewport shows (x, y: lower-left corner).
  Rect VisibleWorld(int w, int h) const;
};

}  // namespace tk
