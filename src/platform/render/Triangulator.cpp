#include "platform/render/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace tk {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float Triangulator::SignedArea2(std::span<const Vec2> pts) {
  float area = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2& a = pts[i];
    const Vec2& b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

std::vector<int> Triangulator::Triangulate(std::span<const Vec2> pts) {
  std::vector<int> out;
  // 1. Remaining vertices, without repeats, counter-clockwise.
  std::vector<int> v;
  for (int i = 0; i < int(pts.size()); ++i) {
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return out;
    if (!v.empty() && pts[v.back()] == pts[i]) continue;
    v.push_back(i);
  }
  while (v.size() > 1 && pts[v.front()] == pts[v.back()]) v.pop_back();
  if (v.size() < 3) return out;
  float area = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vec2& a = pts[v[i]];
    const Vec2& b = pts[v[(i + 1) % v.size()]];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-12f) return out;
  if (area < 0) std::reverse(v.begin(), v.end());

  // 2. Clip ears until a triangle is left. A full pass without an ear means a broken outline:
  //    clip the current vertex anyway so that the loop always ends.
  out.reserve((v.size() - 2) * 3);
  size_t misses = 0, i = 0;
  while (v.size() > 3) {
    size_t n = v.size();
    size_t ip = (i + n - 1) % n, in = (i + 1) % n;
    Vec2 a = pts[v[ip]], b = pts[v[i]], c = pts[v[in]];
    float turn = Cross(a, b, c);
    bool ear = false;
    if (std::fabs(turn) <= 1e-9f * (1 + std::fabs(area))) {
      v.erase(v.begin() + long(i));  // collinear: drop without a triangle
      misses = 0;
      i %= v.size();
      continue;
    }
    if (turn > 0) {
      ear = true;
      for (size_t k = 0; k < n && ear; ++k) {
        if (k == ip || k == i || k == in) continue;
        Vec2 p = pts[v[k]];
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) ear = false;
      }
    }
    if (ear || misses > n) {
      if (turn > 0) out.insert(out.end(), {v[ip], v[i], v[in]});
      v.erase(v.begin() + long(i));
      misses = 0;
      i %= v.size();
    } else {
      ++misses;
      i = (i + 1) % n;
    }
  }
  if (Cross(pts[v[0]], pts[v[1]], pts[v[2]]) > 0) out.insert(out.end(), {v[0], v[1], v[2]});
  return out;
}

}  // namespace tk
