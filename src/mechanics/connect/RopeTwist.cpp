// RopeTwist: the braid strokes along a rope; see RopeTwist.h.
#include "mechanics/connect/RopeTwist.h"

#include "mechanics/connect/Liner.h"
#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"

TK_REGISTER_COMPONENT(RopeTwist) {
  t.Field("twistColor", &RopeTwist::twistColor).Field("redTwistColor", &RopeTwist::redTwistColor);
  t.Field("spacing", &RopeTwist::spacing).Field("width", &RopeTwist::width);
}

// Reads the rope's points on each draw, so the braid follows a dragged end without being told. A
// spacing of zero or less must be refused, as the loop below would never reach the far end.
void RopeTwist::Draw(tk::Graphics& g) {
  const Liner* liner = gameObject()->GetComponent<Liner>();
  if (!liner || liner->points.size() < 2 || spacing <= 0) return;
  const tk::Vec2 a = liner->points[0], b = liner->points[1];
  const float length = tk::Vec2::Distance(a, b);
  if (length < spacing) return;
  const tk::Vec2 d = (b - a) * (1.f / length);
  const tk::Vec2 side{-d.y, d.x};
  tk::LineStyle style;
  style.width = width * 0.3f;
  // The braid turns red with the rope, and the renderer's own colour multiplies either twist.
  style.startColor = style.endColor = (liner->IsRed() ? redTwistColor : twistColor) * color;
  // Each stroke slants across the rope by a third of the spacing.
  for (float s = spacing * 0.5f; s < length; s += spacing) {
    // The centre of a stroke, the first half a spacing in: a rope 0.5 long with spacing 0.14 gets
    // four, at 0.07, 0.21, 0.35 and 0.49.
    const tk::Vec2 c = a + d * s;
    // With the default sizes on a rope along x, a stroke runs from 0.042 behind and 0.065 below
    // its centre to 0.042 ahead and 0.065 above.
    const tk::Vec2 stroke[2] = {c - side * (width * 0.5f) - d * (spacing * 0.3f), c + side * (width * 0.5f) + d * (spacing * 0.3f)};
    g.DrawLine(stroke, style);
  }
}
