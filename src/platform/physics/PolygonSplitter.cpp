// Outline cleaning, ear clipping and joining into convex pieces; stateless, see PolygonSplitter.h.
#include "platform/physics/PolygonSplitter.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Points closer than this are one point (Box2D welds below half its linear slop, 0.0025).
constexpr float kWeld = 0.005f;
// Pieces thinner than this (twice the area) would be refused by Box2D.
constexpr float kMinArea2 = 1e-4f;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Proper or touching intersection of segments p1p2 and q1q2.
bool SegmentsIntersect(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
  float d1 = Cross(q1, q2, p1), d2 = Cross(q1, q2, p2);
  float d3 = Cross(p1, p2, q1), d4 = Cross(p1, p2, q2);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  auto onSegment = [](Vec2 a, Vec2 b, Vec2 p) {
    return std::fabs(Cross(a, b, p)) < 1e-7f && p.x >= std::min(a.x, b.x) - 1e-6f &&
           p.x <= std::max(a.x, b.x) + 1e-6f && p.y >= std::min(a.y, b.y) - 1e-6f &&
           p.y <= std::max(a.y, b.y) + 1e-6f;
  };
  return onSegment(q1, q2, p1) || onSegment(q1, q2, p2) || onSegment(p1, p2, q1) ||
         onSegment(p1, p2, q2);
}

// Drops welded neighbours, the closing duplicate and collinear points.
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
  std::vector<Vec2> pts;
  for (Vec2 p : in)
    if (pts.empty() || Vec2::Distance(pts.back(), p) > kWeld) pts.push_back(p);
  while (pts.size() > 1 && Vec2::Distance(pts.front(), pts.back()) <= kWeld) pts.pop_back();
  bool removed = true;
  while (removed && pts.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < pts.size(); ++i) {
      Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      float len = Vec2::Distance(a, c);
      if (std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(1.0f, len)) {
        pts.erase(pts.begin() + long(i));
        removed = true;
        break;
      }
    }
  }
  return pts;
}

bool IsSimple(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (SegmentsIntersect(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into triangles of vertex indices.
std::vector<std::vector<int>> Triangulate(const std::vector<Vec2>& p) {
  std::vector<int> ring(p.size());
  for (size_t i = 0; i < p.size(); ++i) ring[i] = int(i);
  std::vector<std::vector<int>> tris;
  while (ring.size() > 3) {
    size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(p[a], p[b], p[c]) <= 0) continue;  // reflex corner
      bool empty = true;
      for (int k : ring) {
        if (k == a || k == b || k == c) continue;
        if (InTriangle(p[k], p[a], p[b], p[c])) { empty = false; break; }
      }
      if (!empty) continue;
      tris.push_back({a, b, c});
      ring.erase(ring.begin() + long(i));
      clipped = true;
    }
    if (!clipped) break;  // only for numerically broken input; the caller checks the area
  }
  if (ring.size() == 3) tris.push_back(ring);
  return tris;
}

std::vector<Vec2> ToPoints(const std::vector<int>& idx, const std::vector<Vec2>& p) {
  std::vector<Vec2> out;
  for (int i : idx) out.push_back(p[i]);
  return out;
}

// Joins P and Q across a shared edge if they have one; empty otherwise.
std::vector<int> JoinAcrossEdge(const std::vector<int>& P, const std::vector<int>& Q) {
  for (size_t i = 0; i < P.size(); ++i) {
    int a = P[i], b = P[(i + 1) % P.size()];
    for (size_t j = 0; j < Q.size(); ++j) {
      if (Q[j] != b || Q[(j + 1) % Q.size()] != a) continue;
      std::vector<int> out;
      for (size_t k = 0; k < P.size(); ++k) out.push_back(P[(i + 1 + k) % P.size()]);  // b .. a
      for (size_t k = 2; k < Q.size(); ++k) out.push_back(Q[(j + k) % Q.size()]);    // after a
      return out;
    }
  }
  return {};
}

}  // namespace

float PolygonSplitter::SignedArea2(const std::vector<Vec2>& p) {
  float sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

bool PolygonSplitter::IsConvex(const std::vector<Vec2>& p) {
  size_t n = p.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-6f) return false;
  return true;
}

Result<std::vector<PolygonSplitter::Piece>> PolygonSplitter::Split(const std::vector<Vec2>& points,
                                                                   int maxVertices) {
  if (maxVertices < 3) maxVertices = 3;
  for (Vec2 v : points)
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
      return Error{"", "points", "polygon has a non-finite coordinate"};
  std::vector<Vec2> p = Clean(points);
  if (p.size() < 3) return Error{"", "points", "polygon needs at least 3 distinct, non-collinear points"};
  float area2 = SignedArea2(p);
  if (std::fabs(area2) < kMinArea2) return Error{"", "points", "polygon has no area"};
  if (area2 < 0) std::reverse(p.begin(), p.end());
  if (!IsSimple(p)) return Error{"", "points", "polygon outline crosses itself"};
  if (IsConvex(p) && int(p.size()) <= maxVertices) return std::vector<Piece>{p};

  // Triangulate, then greedily join neighbours while the union stays convex and small enough.
  std::vector<std::vector<int>> pieces = Triangulate(p);
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t i = 0; i < pieces.size() && !joined; ++i)
      for (size_t j = i + 1; j < pieces.size() && !joined; ++j) {
        std::vector<int> u = JoinAcrossEdge(pieces[i], pieces[j]);
        if (u.empty() || int(u.size()) > maxVertices || !IsConvex(ToPoints(u, p))) continue;
        pieces[i] = std::move(u);
        pieces.erase(pieces.begin() + long(j));
        joined = true;
      }
  }
  std::vector<Piece> out;
  float covered = 0;
  for (const auto& idx : pieces) {
    Piece piece = ToPoints(idx, p);
    float a = SignedArea2(piece);
    if (a < kMinArea2) continue;  // a sliver Box2D would refuse; it adds nothing solid
    covered += a;
    out.push_back(std::move(piece));
  }
  if (out.empty() || covered < std::fabs(area2) * 0.99f)
    return Error{"", "points", "polygon could not be split into convex pieces"};
  return out;
}

}  // namespace tk
