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
  std::vector<Vec2> local;
  switch (kind) {
    case ShapeKind::Polygon: local = points; break;
    case ShapeKind::Box: {
      Vec2 h = size * 0.5f;
      local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      break;
    }
    case ShapeKind::Circle:
      for (int i = 0; i < 48; ++i) {
        float a = float(i) / 48.0f * 2 * kPi;
        local.push_back({std::cos(a) * radius, std::sin(a) * radius});
      }
      break;
  }
  const Affine2 m = transform().WorldMatrix();
  for (Vec2& p : local) p = m.Apply(p);
  return local;
}

void ShapeRenderer::Draw(Graphics& g) {
  std::vector<Vec2> outline = WorldOutline();
  if (outline.size() < 3) return;
  const Color fill = fillColor * color;
  if (fill.a > 0) g.FillPolygon(outline, fill);
  if (edgeWidth > 0 && edgeColor.a * color.a > 0)
    g.DrawPolygonOutline(outline, edgeWidth * std::fabs(transform().lossyScale().x), edgeColor * color);
}

}  // namespace tk
