// A drifting line of water; see Wave.h.
#include "mechanics/castles/Wave.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

TK_REGISTER_COMPONENT(Wave) {
  t.Field("speed", &Wave::speed).Field("phase", &Wave::phase);
  t.Runtime({"speed", "phase"});
}

namespace {
constexpr float kPi = 3.14159265f;
}

void Wave::Start() {
  tk::Random& r = tk::Random::Global();
  if (auto* sr = GetComponent<tk::SpriteRenderer>()) sr->flipX = r.Range(0.0f, 1.0f) > 0.5f;
  speed = r.Range(0.8f, 1.4f);
  // A start phase in [0, π] has a sine of zero or more, so waves begin at an alpha between 0.75
  // and 0.95.
  phase = r.Range(0.0f, kPi);
  const tk::Vec2 s = transform().localScale();
  transform().SetLocalScale({s.x + r.Range(-0.05f, 0.05f), s.y + r.Range(-0.05f, 0.05f)});
}

void Wave::Update() {
  if (auto* sr = GetComponent<tk::SpriteRenderer>()) {
    tk::Color c = sr->color;
    // The sine swings the alpha between 0.55 and 0.95, so the water never vanishes.
    c.a = std::sin(phase) / 5 + 0.75f;
    sr->SetColor(c);
  }
  // The step is per frame, not per second: at speed 1 a full cycle of 2π takes 130 frames.
  phase += speed * kPi / 65;
  const tk::Vec2 p = transform().localPosition();
  // The drift changes sign with the sine, so the wave sways around its place; y is kept.
  transform().SetLocalPosition({p.x + std::sin(phase) / 10 * scene()->time().deltaTime, p.y});
}
