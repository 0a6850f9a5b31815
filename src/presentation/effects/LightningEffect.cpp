/*
 * Runs a short-lived bolt between two points. The two-point Active places the object, draws the
 * first shape and starts both particle bursts; Update then counts timer down, redrawing through
 * Strike, and finally stops the bursts, disables the line and clears isUsing.
 */
#include "presentation/effects/LightningEffect.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(LightningEffect) {
  t.Field("lightning", &LightningEffect::lightning).Field("startPs", &LightningEffect::startPs);
  t.Field("endPS", &LightningEffect::endPS).Field("timer", &LightningEffect::timer);
  t.Field("delay", &LightningEffect::delay).Field("segments", &LightningEffect::segments);
  t.Field("jitter", &LightningEffect::jitter);
}

void LightningEffect::Active(tk::Vec2 pos, tk::Color /*color*/) { Unsupported("Active(pos, color)"); (void)pos; }

void LightningEffect::Active(tk::Vec2 pos, tk::Vec2 direction) {
  transform().SetPosition(pos);
  gameObject()->SetActive(true);
  from_ = pos;
  to_ = direction;
  if (lightning) lightning->SetEnabled(true);
  Strike();
  if (startPs) {
    startPs->transform().SetPosition(pos);
    startPs->Play();
  }
  if (endPS) {
    // Moved first: its burst belongs where the bolt lands.
    endPS->transform().SetPosition(direction);
    endPS->Play();
  }
  isUsing = true;
  timer = 1;
  t = 0;
}

void LightningEffect::Strike() {
  if (!lightning) return;
  lightning->useWorldSpace = true;
  // 8 segments give 9 points, with k going from 0 in steps of 1/8 to 1; the minimum of 2 keeps the
  // divisor of k above zero.
  const int n = std::max(2, segments + 1);
  lightning->SetPositionCount(n);
  tk::Random& r = tk::Random::Global();
  for (int i = 0; i < n; ++i) {
    const float k = float(i) / float(n - 1);
    tk::Vec2 p = from_ + (to_ - from_) * k;
    // The end points get no jitter, so the bolt stays attached to from_ and to_.
    if (i > 0 && i < n - 1) p += tk::Vec2{r.Range(-jitter, jitter), r.Range(-jitter, jitter)};
    lightning->SetPosition(i, p);
  }
}

void LightningEffect::Update() {
  if (!isUsing || !scene()) return;
  const float dt = scene()->time().deltaTime;
  if (timer > 0) {
    timer -= dt;
    // A redraw frame adds no dt: with delay 0.03 and dt 0.016, t goes to 0.016, then 0.032, then a
    // strike resets it, so every third update redraws.
    if (t > delay) {
      t = 0;
      Strike();
    } else {
      t += dt;
    }
    return;
  }
  if (startPs) startPs->Stop();
  if (endPS) endPS->Stop();
  if (lightning) lightning->SetEnabled(false);
  isUsing = false;
}
