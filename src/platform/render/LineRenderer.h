// A polyline with a width and a colour running from start to end; points in the object's space
// (or the world's when useWorldSpace).
#pragma once
#include <vector>

#include "platform/render/Renderer.h"

namespace tk {

class LineRenderer : public Renderer {
  TK_COMPONENT(LineRenderer, Renderer)
 public:
  std::vector<Vec2> points;
  float width = 0.05f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool loop = false;
  bool useWorldSpace = false;

  int positionCount() const { return int(points.size()); }
  void SetPositionCount(int n) { points.resize(size_t(n < 0 ? 0 : n)); }
  void SetPosition(int i, Vec2 p) {
    if (i >= 0 && size_t(i) < points.size()) points[size_t(i)] = p;
  }
  void Draw(Graphics& g) override;

 private:
  std::vector<Vec2> world_;  // this frame's points in the world, reused
};

}  // namespace tk
