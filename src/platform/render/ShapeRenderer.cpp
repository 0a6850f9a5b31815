/*
 * Reduces a polygon, box or circle to one world-space outline, which Graphics then fills and edges
 * or tests against the view. Draw and CoversView both refill the shared outline_ before reading
 * it, so neither needs the other to have run first.
 */
#include "platform/render/ShapeRenderer.h"

#include "platform/render/Graphics.h"

namespace tk {

TK_REGISTER_COMPONENT(ShapeRenderer) {
  t.Field("kind", &ShapeRenderer::kind).Field("points", &ShapeRenderer::points);
  t.Field("radius", &ShapeRenderer::radius).Field("size", &ShapeRenderer::size);
  t.Field("fillColor", &ShapeRenderer::fillColor).Field("edgeColor", &ShapeRenderer::edgeColor);
  t.Field("edgeWidth", &ShapeRenderer::edgeWidth);
}

std::vector<Vec2> ShapeRenderer::WorldOutline() const {
  std::vector<Vec2> out;
  WorldOutline(out);
  return out;
}

void ShapeRenderer::WorldOutline(std::vector<Vec2>& out) const {
  out.clear();
  switch (kind) {
    case ShapeKind::Polygon: out.assign(points.begin(), points.end()); break;
    case ShapeKind::Box: {
      Vec2 h = size * 0.5f;
      out.insert(out.end(), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
      break;
    }
    case ShapeKind::Circle:
      for (int i = 0; i < 48; ++i) {
        float a = float(i) / 48.0f * 2 * kPi;
        out.push_back({std::cos(a) * radius, std::sin(a) * radius});
      }
      break;
  }
  const Affine2 m = transform().WorldMatrix();
  // Points are built in object space and transformed last, so rotation and uneven scale reach the
  // three kinds alike; a circle may become an ellipse.
  for (Vec2& p : out) p = m.Apply(p);
}

void ShapeRenderer::Draw(Graphics& g) {
  WorldOutline(outline_);
  if (outline_.size() < 3) return;
  const Color fill = fillColor * color;
  const bool edge = edgeWidth > 0 && edgeColor.a * color.a > 0;
  // The edge follows the x scale alone, made positive so that a mirrored object keeps its edge.
  g.DrawShape(outline_, fill, edgeColor * color, edge ? edgeWidth * std::fabs(transform().lossyScale().x) : 0);
}

bool ShapeRenderer::CoversView(const Graphics& g) {
  // A fill that is even slightly translucent shows what lies behind it.
  if ((fillColor * color).a < 1) return false;
  WorldOutline(outline_);
  // An opaque edge reaches half its width outside the outline.
  const bool edge = edgeWidth > 0 && (edgeColor * color).a >= 1;
  // Half the edge, in pixels: width 0.2 at scale 1 and 100 pixels per unit grows the outline by
  // 10.
  const float grow = edge ? edgeWidth * std::fabs(transform().lossyScale().x) * 0.5f * g.PixelsPerUnit() : 0;
  return g.Covers(outline_, grow);
}

}  // namespace tk
