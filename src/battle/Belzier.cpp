/*
 * Blends three control points into one curve point; t = 0.5 weighs them 0.25, 0.5 and 0.25.
 */
#include "battle/Belzier.h"

#include "platform/core/TypeBuilder.h"

tk::Vec2 Belzier::CalculatePoint(float t, tk::Vec2 from, tk::Vec2 middle, tk::Vec2 to) {
  float u = 1.0f - t;
  return from * (u * u) + middle * (2.0f * u * t) + to * (t * t);
}

TK_REGISTER_STATICS(Belzier) { s.Op("CalculatePoint", &Belzier::CalculatePoint); }
