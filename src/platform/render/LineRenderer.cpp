/*
 * Exposes a line component's fields and operations to the type system, and draws its points as one
 * world-space polyline, first passing them through the object's transform unless they are already
 * in world space.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/Graphics.h"

namespace tk {

TK_REGISTER_COMPONENT(LineRenderer) {
  t.Field("points", &LineRenderer::points).Field("width", &LineRenderer::width);
  t.Field("startColor", &LineRenderer::startColor).Field("endColor", &LineRenderer::endColor);
  t.Field("loop", &LineRenderer::loop).Field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.Op("SetPosition", &LineRenderer::SetPosition).Op("SetPositionCount", &LineRenderer::SetPositionCount);
}

void LineRenderer::Draw(Graphics& g) {
  if (points.size() < 2) return;
  std::vector<Vec2>& world = world_;
  world.assign(points.begin(), points.end());
  if (!useWorldSpace) {
    const Affine2 m = transform().WorldMatrix();
    for (Vec2& p : world) p = m.Apply(p);
  }
  LineStyle style;
  // Only the x scale affects the width, and fabs keeps it positive on a mirrored object: 0.05 at x
  // scale -2 gives 0.1.
  style.width = width * (useWorldSpace ? 1.0f : std::fabs(transform().lossyScale().x));
  style.startColor = startColor * color;
  style.endColor = endColor * color;
  style.closed = loop;
  g.DrawLine(world, style);
}

}  // namespace tk
