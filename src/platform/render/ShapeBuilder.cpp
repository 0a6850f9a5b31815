/*
 * Turns outlines in pixels into loose triangles, appended to the caller's vector. Polyline passes
 * cleaned points, running lengths and side offsets from step to step, then spends them on one quad
 * per segment. Polygon leaves the cutting to Triangulator and colours the corners it returns,
 * while Circle fans out from the centre. Nothing is kept between calls.
 */
#include "platform/render/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Triangulator.h"

namespace tk {
namespace {

SDL_Vertex Vert(Vec2 p, SDL_Color c) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; }
Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

}  // namespace

void ShapeBuilder::Polyline(std::span<const Vec2> input, float width, Color start, Color end,
                            bool closed, std::vector<SDL_Vertex>& out) {
  // 1. Points without repeats (a closed line may repeat its first point at the end).
  std::vector<Vec2> p;
  p.reserve(input.size());
  for (Vec2 q : input) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
    // The limit is on the squared distance, so points within 0.0001 pixel of the last kept one
    // merge; a segment without length would have no direction to take a normal from.
    if (p.empty() || (q - p.back()).SqrLength() > 1e-8f) p.push_back(q);
  }
  if (closed && p.size() > 2 && (p.front() - p.back()).SqrLength() <= 1e-8f) p.pop_back();
  if (p.size() < 2) return;
  // Closing two points would only draw the same segment back over itself.
  if (p.size() == 2) closed = false;
  const size_t n = p.size();
  const size_t segments = closed ? n : n - 1;
  const float half = std::max(width, 1.0f) * 0.5f;

  // 2. Length along the line at each vertex, for the gradient.
  std::vector<float> along(segments + 1, 0.0f);
  // A closed line has one entry more than it has points, so its return to the first point carries
  // the full length and the end colour.
  for (size_t s = 0; s < segments; ++s) along[s + 1] = along[s] + Vec2::Distance(p[s], p[(s + 1) % n]);
  const float total = std::max(along.back(), 1e-6f);

  // 3. Left/right offsets per vertex: the segment normal at open ends, a mitre at joints
  //    (limited so that sharp corners do not spike).
  auto normal = [&](size_t s) { return Perp((p[(s + 1) % n] - p[s % n]).Normalized()); };
  std::vector<Vec2> offset(segments + 1);
  for (size_t k = 0; k <= segments; ++k) {
    bool hasPrev = closed || k > 0, hasNext = closed || k < segments;
    // On a closed line k = 0 and k = segments both pair the last segment with the first, so the
    // two ends get equal offsets and meet without a gap.
    Vec2 nPrev = hasPrev ? normal((k + segments - 1) % segments) : Vec2{};
    Vec2 nNext = hasNext ? normal(k % segments) : Vec2{};
    if (!hasPrev) { offset[k] = nNext * half; continue; }
    if (!hasNext) { offset[k] = nPrev * half; continue; }
    Vec2 miter = (nPrev + nNext).Normalized();
    float cosHalf = Vec2::Dot(miter, nNext);
    // Opposite normals cancel out and leave no mitre direction; the cosine limit keeps a mitre
    // within four half widths.
    if (miter.SqrLength() < 0.5f || cosHalf < 0.25f) {
      offset[k] = nNext * half;  // near-reversal: a butt joint instead of a long spike
    } else {
      // Dividing by the cosine keeps the full width across a corner: for width 10 and a right
      // angle, 5 / 0.707 gives an offset of about 7.07.
      offset[k] = miter * (half / cosHalf);
    }
  }

  // 4. Two triangles per segment.
  out.reserve(out.size() + segments * 6);
  for (size_t s = 0; s < segments; ++s) {
    Vec2 a = p[s], b = p[(s + 1) % n];
    SDL_Color ca = ToSdl(Color::Lerp(start, end, along[s] / total));
    SDL_Color cb = ToSdl(Color::Lerp(start, end, along[s + 1] / total));
    Vec2 al = a + offset[s], ar = a - offset[s], bl = b + offset[s + 1], br = b - offset[s + 1];
    out.insert(out.end(), {Vert(al, ca), Vert(ar, ca), Vert(bl, cb)});
    out.insert(out.end(), {Vert(ar, ca), Vert(br, cb), Vert(bl, cb)});
  }
}

void ShapeBuilder::Polygon(std::span<const Vec2> px, Color color, std::vector<SDL_Vertex>& out) {
  std::vector<int> tris = Triangulator::Triangulate(px);
  SDL_Color c = ToSdl(color);
  out.reserve(out.size() + tris.size());
  for (int index : tris) out.push_back(Vert(px[size_t(index)], c));
}

void ShapeBuilder::Circle(Vec2 center, float radius, Color color, int segments,
                          std::vector<SDL_Vertex>& out) {
  // Written as a negation so that a NaN radius is turned away too.
  if (!(radius > 0) || !std::isfinite(radius)) return;
  // Radius 40 gives 30 segments; the clamp holds small circles at 16 and large ones at 128, but a
  // count from the caller is used as given.
  if (segments <= 0) segments = std::clamp(int(radius * 0.75f), 16, 128);
  SDL_Color c = ToSdl(color);
  Vec2 prev = center + Vec2{radius, 0};
  for (int i = 1; i <= segments; ++i) {
    float t = 2 * kPi * float(i) / float(segments);
    Vec2 next = center + Vec2{std::cos(t) * radius, std::sin(t) * radius};
    out.insert(out.end(), {Vert(center, c), Vert(prev, c), Vert(next, c)});
    prev = next;
  }
}

}  // namespace tk
