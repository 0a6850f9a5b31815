#include "platform/render/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace tk {

SDL_Point WindowFit::OpeningSize(int usableW, int usableH, int maxW, int maxH) {
  const int availH = std::min(maxH, usableH - kFrameAllowance);
  const int availW = std::min(maxW, usableW);
  // Whole steps of the aspect, so the column is exact: 9 × k by 16 × k.
  int k = std::min(availW / kAspectWidth, availH / kAspectHeight);
  k = std::max(k, 10);
  return {kAspectWidth * k, kAspectHeight * k};
}

SDL_Rect WindowFit::Column(int outW, int outH) {
  if (outW <= 0 || outH <= 0) return {0, 0, std::max(outW, 0), std::max(outH, 0)};
  // Width the full height would need; within a pixel of the output, the output is the column.
  const int wantW = int(std::lround(double(outH) * kAspectWidth / kAspectHeight));
  if (std::abs(wantW - outW) <= 1) return {0, 0, outW, outH};
  if (wantW < outW) return {(outW - wantW) / 2, 0, wantW, outH};  // bars left and right
  const int wantH = int(std::lround(double(outW) * kAspectHeight / kAspectWidth));
  return {0, (outH - wantH) / 2, outW, wantH};  // bars above and below
}

Vec2 WindowFit::ToColumn(Vec2 p, int windowW, int windowH, int outW, int outH) {
  return ToColumn(p, windowW, windowH, outW, outH, Column(outW, outH));
}

Vec2 WindowFit::ToColumn(Vec2 p, int windowW, int windowH, int outW, int outH, const SDL_Rect& c) {
  const float sx = windowW > 0 ? float(outW) / float(windowW) : 1.0f;
  const float sy = windowH > 0 ? float(outH) / float(windowH) : 1.0f;
  return {p.x * sx - float(c.x), p.y * sy - float(c.y)};
}

}  // namespace tk
