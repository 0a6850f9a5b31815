/*
 * Animates a line's two-colour gradient: Start captures the end colours, and each Update advances
 * the offset and blends the two ends in opposite directions.
 */
#include "mechanics/hints/HintLine.h"

#include <cmath>

#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(HintLine) {
  t.Field("lineMat", &HintLine::lineMat).Field("m", &HintLine::m).Field("offset", &HintLine::offset);
}

void HintLine::Start() {
  if (!lineMat) lineMat = gameObject()->GetComponentInChildren<tk::LineRenderer>(true);
  if (!lineMat) return;
  from_ = lineMat->startColor;
  to_ = lineMat->endColor;
  hasLine_ = true;
}

// A triangle wave: x = 0.25 gives 1 - |0.5 - 1| = 0.5. Because floor rounds down, -0.25 wraps to
// 0.75 and also gives 0.5.
float HintLine::Phase(float x) {
  const float f = x - std::floor(x);
  return 1.0f - std::fabs(2.0f * f - 1.0f);
}

void HintLine::Update() {
  offset = offset + m;
  if (!hasLine_ || !lineMat) return;
  const float t = Phase(offset.x);
  lineMat->startColor = tk::Color::Lerp(from_, to_, t);
  lineMat->endColor = tk::Color::Lerp(to_, from_, t);
}
