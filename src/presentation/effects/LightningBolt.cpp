/*
 * Draws one jagged bolt by writing vertices into copied line renderers. Init makes the copies
 * hidden, Activate shows them, and DrawLightning only rewrites their points, so it can be called
 * again for each new shape but shows nothing by itself.
 */
#include "presentation/effects/LightningBolt.h"

#include <cmath>

#include "platform/core/Instantiate.h"

namespace {
// Returns a null Ref when the copy has no line renderer; the copied object still stays under the
// parent, inactive.
tk::Ref<tk::LineRenderer> CopyLine(const tk::GameObject& templ, tk::GameObject& parent) {
  tk::GameObject* copy = tk::Instantiate(templ, &parent);
  copy->SetActive(false);
  auto* line = copy->GetComponent<tk::LineRenderer>();
  if (line) line->useWorldSpace = true;
  return tk::Ref<tk::LineRenderer>(line);
}
}  // namespace

void LightningBolt::Init(int lines, const tk::GameObject& strand, const tk::GameObject& glow, tk::GameObject& parent) {
  lineRenderer.clear();
  for (int i = 0; i < lines; ++i)
    if (auto line = CopyLine(strand, parent)) lineRenderer.push_back(line);
  lightRenderer = CopyLine(glow, parent);
}

void LightningBolt::Activate() {
  for (auto& l : lineRenderer)
    if (l) l->gameObject()->SetActive(true);
  if (lightRenderer) lightRenderer->gameObject()->SetActive(true);
  IsActive = true;
}

int LightningBolt::VertexCount(float distance) const {
  // One vertex per whole segment plus two: 0.9 at a SegmentLength of 0.2 gives trunc(4.5) + 2 = 6.
  return distance > SegmentLength ? int(std::trunc(distance / SegmentLength)) + 2 : 4;
}

void LightningBolt::DrawLightning(tk::Vec2 source, tk::Vec2 target, tk::Random& draws) {
  const int n = VertexCount((target - source).Length());
  for (auto& l : lineRenderer) {
    if (!l) continue;
    l->SetPositionCount(n);
    l->SetPosition(0, source);
    for (int i = 1; i < n - 1; ++i) {
      // Dividing by n puts the kinks of a 4-vertex strand at 1/4 and 2/4 of the way, so the last
      // span is the longest.
      const tk::Vec2 on = source + (target - source) * (float(i) / float(n));
      l->SetPosition(i, on + tk::Vec2{draws.Range(-0.1f, 0.1f), draws.Range(-0.1f, 0.1f)});
    }
    l->SetPosition(n - 1, target);
  }
  if (lightRenderer) {
    lightRenderer->SetPositionCount(2);
    lightRenderer->SetPosition(0, source);
    lightRenderer->SetPosition(1, target);
    const tk::Color glow{144 / 255.f, 150 / 255.f, 1.0f, draws.Range(0.2f, 1.0f)};
    lightRenderer->startColor = lightRenderer->endColor = glow;
  }
}
