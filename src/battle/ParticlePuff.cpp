/*
 * Animates the scale and alpha of an object from one elapsed time, which Play resets, Update
 * advances and Apply turns into a look.
 */
#include "battle/ParticlePuff.h"

#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"

TK_REGISTER_COMPONENT(ParticlePuff) {
  t.Field("duration", &ParticlePuff::duration).Field("loop", &ParticlePuff::loop);
  t.Field("startScale", &ParticlePuff::startScale).Field("endScale", &ParticlePuff::endScale);
  t.Field("playOnAwake", &ParticlePuff::playOnAwake);
  t.Op("Play", &ParticlePuff::Play).Op("Stop", &ParticlePuff::Stop).Op("IsPlaying", &ParticlePuff::IsPlaying);
}

void ParticlePuff::Awake() {
  if (!baseKnown_) baseScale_ = transform().localScale(), baseKnown_ = true;
  if (playOnAwake) Play();
}

void ParticlePuff::Play() {
  // Apply overwrites the local scale, so the authored one is kept once, here or in Awake,
  // whichever runs first; reading it again would compound the scaling.
  if (!baseKnown_) baseScale_ = transform().localScale(), baseKnown_ = true;
  playing_ = true;
  elapsed_ = 0;
  Apply(0);
  gameObject()->SetActive(true);
}

void ParticlePuff::Stop() {
  playing_ = false;
  gameObject()->SetActive(false);
}

void ParticlePuff::Update() {
  if (!playing_ || !scene()) return;
  elapsed_ += scene()->time().deltaTime;
  float d = duration > 0 ? duration : 0.01f;
  if (elapsed_ >= d) {
    if (!loop) return Stop();
    // Drops the whole passes and keeps the remainder: 1.5 s at a duration of 0.6 leaves 0.3, so
    // phase is 0.5.
    elapsed_ -= d * static_cast<int>(elapsed_ / d);
  }
  Apply(elapsed_ / d);
}

void ParticlePuff::Apply(float phase) {
  float s = tk::Lerp(startScale, endScale, phase);
  transform().SetLocalScale({baseScale_.x * s, baseScale_.y * s});
  // Fades out over the second half of each pass.
  float alpha = phase < 0.5f ? 1.0f : 1.0f - (phase - 0.5f) * 2.0f;
  for (auto* r : gameObject()->GetComponentsInChildren<tk::Renderer>(true)) r->SetAlpha(alpha);
}
