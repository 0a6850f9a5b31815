// The quadratic curve through which walking figures round the corners of a path. Stateless.
#pragma once
#include "platform/core/Math.h"

class Belzier {
 public:
  // (1 − t)² · from + 2 (1 − t) t · middle + t² · to; t is not clamped.
  static tk::Vec2 CalculatePoint(float t, tk::Vec2 from, tk::Vec2 middle, tk::Vec2 to);
};
