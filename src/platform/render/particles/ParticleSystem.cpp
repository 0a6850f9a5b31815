/*
 * Simulates and draws a fixed pool of particles, with the live ones packed at the front and
 * counted by count_. Play resets the cycle and emits the burst; each Update passes the frame time
 * to Simulate, which ages and moves particles, emits by rate and ends or restarts the cycle.
 * Emission goes through Emit, which limits the number to the free slots, and SpawnOne, which fills
 * one slot with random start values. Draw reads the same slots and changes nothing in them.
 */
#include "platform/render/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"

namespace tk {

TK_REGISTER_COMPONENT(ParticleSystem) {
  t.Field("duration", &ParticleSystem::duration).Field("looping", &ParticleSystem::looping);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake).Field("maxParticles", &ParticleSystem::maxParticles).Range(0, 10000);
  t.Field("burstCount", &ParticleSystem::burstCount).Range(0, 10000).Field("rateOverTime", &ParticleSystem::rateOverTime);
  t.Field("startLifetimeMin", &ParticleSystem::startLifetimeMin).Field("startLifetimeMax", &ParticleSystem::startLifetimeMax);
  t.Field("startSpeedMin", &ParticleSystem::startSpeedMin).Field("startSpeedMax", &ParticleSystem::startSpeedMax);
  t.Field("startSizeMin", &ParticleSystem::startSizeMin).Field("startSizeMax", &ParticleSystem::startSizeMax);
  t.Field("startRotationMin", &ParticleSystem::startRotationMin).Field("startRotationMax", &ParticleSystem::startRotationMax);
  t.Field("angularVelocityMin", &ParticleSystem::angularVelocityMin);
  t.Field("angularVelocityMax", &ParticleSystem::angularVelocityMax);
  t.Field("direction", &ParticleSystem::direction).Field("spread", &ParticleSystem::spread);
  t.Field("radial", &ParticleSystem::radial);
  t.Field("startColor", &ParticleSystem::startColor).Field("endColor", &ParticleSystem::endColor);
  t.Field("sizeStart", &ParticleSystem::sizeStart).Field("sizeEnd", &ParticleSystem::sizeEnd);
  t.Field("gravity", &ParticleSystem::gravity).Field("damping", &ParticleSystem::damping);
  t.Field("shape", &ParticleSystem::shape).Field("shapeRadius", &ParticleSystem::shapeRadius);
  t.Field("shapeBox", &ParticleSystem::shapeBox).Field("shapeSprite", &ParticleSystem::shapeSprite);
  t.Field("simulationSpace", &ParticleSystem::simulationSpace).Field("sprite", &ParticleSystem::sprite);
  t.Op("Play", &ParticleSystem::Play).Op("Stop", &ParticleSystem::Stop).Op("Clear", &ParticleSystem::Clear);
  t.Op("Emit", &ParticleSystem::Emit).Op("IsPlaying", &ParticleSystem::IsPlaying);
  t.Op("ParticleCount", &ParticleSystem::ParticleCount);
}

// Starts from the children rather than from this object, so f does not see this system and callers
// update their own state first.
template <class F>
void ParticleSystem::ForEachChildSystem(F&& f) {
  if (!gameObject()) return;
  for (auto& child : gameObject()->children())
    for (ParticleSystem* ps : child->GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::EnsurePool() {
  // Capacity doubles as the "already allocated" mark, so later changes to maxParticles have no
  // effect. The minimum of one slot keeps that mark working when maxParticles is 0.
  if (pool_.capacity() > 0) return;
  pool_.reserve(size_t(std::max(1, maxParticles)));
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // A hidden effect must not stay "playing": pools reuse instances by that flag.
  playing_ = emitting_ = false;
  count_ = 0;
}

void ParticleSystem::Play() {
  EnsurePool();
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  Emit(burstCount);
  // Sets each system's state directly instead of calling its Play, which would start another walk
  // from every one of them.
  ForEachChildSystem([](ParticleSystem& ps) {
    ps.EnsurePool();
    ps.playing_ = ps.emitting_ = true;
    ps.cycleTime_ = 0;
    ps.rateCarry_ = 0;
    ps.Emit(ps.burstCount);
  });
}

void ParticleSystem::Stop() {
  playing_ = emitting_ = false;
  ForEachChildSystem([](ParticleSystem& ps) { ps.playing_ = ps.emitting_ = false; });
}

void ParticleSystem::Clear() {
  count_ = 0;
  ForEachChildSystem([](ParticleSystem& ps) { ps.count_ = 0; });
}

// Does its own walk because ForEachChildSystem is not const and cannot stop at the first match.
bool ParticleSystem::IsPlaying() const {
  if (playing_) return true;
  if (!gameObject()) return false;
  for (auto& child : gameObject()->children())
    for (ParticleSystem* ps : child->GetComponentsInChildren<ParticleSystem>(true))
      if (ps->playing_) return true;
  return false;
}

void ParticleSystem::SetShapeSprite(SpriteRenderer* sr) {
  shapeSprite = Ref<SpriteRenderer>(sr);
  shape = ParticleShape::Sprite;
}

// Leaves playing_ and emitting_ alone; particles emitted on a stopped system still age and move,
// since Simulate does that regardless of the flags.
void ParticleSystem::Emit(int n) {
  EnsurePool();
  const int room = int(pool_.capacity()) - count_;
  // With 64 slots and 50 alive, a request for 30 emits 14. A negative n emits nothing, as the loop
  // does not run.
  n = std::min(n, room);
  for (int i = 0; i < n; ++i) SpawnOne();
}

static Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 ParticleSystem::ShapePoint(Vec2& outward) const {
  Random& rnd = Random::Global();
  const Transform& tr = transform();
  // Stays zero for every shape but the circle; SpawnOne reads zero as "no outward direction" and
  // uses the angle instead.
  outward = {};
  switch (shape) {
    case ParticleShape::Point:
      return tr.position();
    case ParticleShape::Circle: {
      const float angle = rnd.Range(0.0f, 360.0f);
      // Without the root, points would crowd the centre. With radius 0.5, a draw of 0.25 gives
      // distance 0.25: a quarter of the draws fall in the inner half of the radius, which holds a
      // quarter of the area.
      const float dist = shapeRadius * std::sqrt(rnd.Value());  // uniform over the disc
      const Vec2 dir = Rotate({1, 0}, angle);
      outward = tr.TransformDirection(dir).Normalized();
      return tr.TransformPoint(dir * dist);
    }
    case ParticleShape::Box: {
      const Vec2 local{rnd.Range(-0.5f, 0.5f) * shapeBox.x, rnd.Range(-0.5f, 0.5f) * shapeBox.y};
      return tr.TransformPoint(local);
    }
    case ParticleShape::Sprite: {
      SpriteRenderer* sr = shapeSprite.get();
      // With no sprite to emit from, particles start at this object's own position.
      if (!sr || !sr->gameObject()) return tr.position();
      const Transform& st = sr->transform();
      // The sprite's rectangle in its own space: size with the pivot at the origin.
      const Vec2 local{(rnd.Value() - sr->pivot.x) * sr->size.x, (rnd.Value() - sr->pivot.y) * sr->size.y};
      return st.TransformPoint(local);
    }
  }
  return tr.position();
}

void ParticleSystem::SpawnOne() {
  Random& rnd = Random::Global();
  Particle p;
  Vec2 outward;
  const Vec2 world = ShapePoint(outward);
  // The lower limit keeps age / lifetime from dividing by zero in SizeAt and Draw.
  p.lifetime = std::max(1e-3f, rnd.Range(startLifetimeMin, startLifetimeMax));
  const float speed = rnd.Range(startSpeedMin, startSpeedMax);
  Vec2 dir;
  if (radial && outward.SqrLength() > 0) {
    dir = outward;
  } else {
    // Half the spread goes to each side: direction 90 with spread 60 gives angles from 60 to 120.
    const float angle = direction + rnd.Range(-0.5f * spread, 0.5f * spread);
    dir = Rotate({1, 0}, angle);
  }
  p.size = rnd.Range(startSizeMin, startSizeMax);
  p.rotation = rnd.Range(startRotationMin, startRotationMax);
  p.angularVelocity = rnd.Range(angularVelocityMin, angularVelocityMax);
  // With radial set, dir is taken as a world direction, so local simulation has to bring it into
  // the object's space; otherwise dir is in the object's space and world simulation turns it
  // outward. Normalizing after the transform keeps the object's scale from changing the speed.
  if (simulationSpace == SimulationSpace::World) {
    p.position = world;
    p.velocity = (radial ? dir : transform().TransformDirection(dir).Normalized()) * speed;
  } else {
    p.position = transform().InverseTransformPoint(world);
    p.velocity = (radial ? transform().WorldMatrix().Inverse().ApplyVector(dir).Normalized() : dir) * speed;
  }
  pool_[size_t(count_++)] = p;  // within capacity: Emit checked the room
}

void ParticleSystem::Update() { Simulate(scene() ? scene()->time().deltaTime : 0); }

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // 1. Age and move the live particles; dead ones swap with the last live one.
  const float keep = damping > 0 ? std::max(0.0f, 1.0f - damping * dt) : 1.0f;
  // Gravity is given in world space, so local simulation converts it on each step; particles then
  // fall the same way however the object is turned.
  const Vec2 g = simulationSpace == SimulationSpace::World
                     ? gravity
                     : transform().WorldMatrix().Inverse().ApplyVector(gravity);
  for (int i = 0; i < count_;) {
    Particle& p = pool_[size_t(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index does not advance: the particle copied into this slot has not been aged in this
      // step yet. Slot order, and with it drawing order, can change here.
      p = pool_[size_t(--count_)];
      continue;
    }
    // Damping 2 over 0.1 s keeps 0.8 of the velocity. The factor stops at 0, so a long step cannot
    // reverse the motion.
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    ++i;
  }
  // 2. Emit by rate while inside the cycle; a looping cycle restarts with its burst.
  if (emitting_) {
    const float before = cycleTime_;
    cycleTime_ += dt;
    // Only the part of the step inside the cycle counts. With duration 1, a step from 0.75 to 1.25
    // has a span of 0.25; at rate 10 that owes 2.5 particles, so 2 are emitted and 0.5 is carried
    // over.
    const float span = std::min(cycleTime_, duration) - std::min(before, duration);
    rateCarry_ += rateOverTime * std::max(0.0f, span);
    const int n = int(rateCarry_);
    rateCarry_ -= float(n);
    Emit(n);
    if (cycleTime_ >= duration) {
      if (looping) {
        // The overshoot is dropped, so one step restarts the cycle at most once.
        cycleTime_ = 0;
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  // 3. A finished cycle with nothing left alive stops playing.
  if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

Color ParticleSystem::ColorAt(float t) const { return Color::Lerp(startColor, endColor, Clamp01(t)); }

float ParticleSystem::SizeAt(const Particle& p) const {
  return p.size * Lerp(sizeStart, sizeEnd, Clamp01(p.age / p.lifetime));
}

void ParticleSystem::Draw(Graphics& gfx) {
  if (count_ == 0 || color.a <= 0) return;
  const bool local = simulationSpace == SimulationSpace::Local;
  // Local particles are placed through the object's current matrix, so they follow it as it moves;
  // world particles already hold their final position.
  const Affine2 m = local ? transform().WorldMatrix() : Affine2{};
  const float rotBase = local ? transform().rotation() : 0;
  const Vec2 scale = local ? transform().lossyScale() : Vec2{1, 1};
  // One factor for both axes, the geometric mean: a scale of 4 by 1 doubles the size. The absolute
  // value keeps a mirrored object from giving a negative root.
  const float sizeScale = std::sqrt(std::fabs(scale.x * scale.y));
  for (int i = 0; i < count_; ++i) {
    const Particle& p = pool_[size_t(i)];
    const Color c = ColorAt(p.age / p.lifetime) * color;
    if (c.a <= 0.002f) continue;
    const Vec2 at = local ? m.Apply(p.position) : p.position;
    const float size = SizeAt(p) * sizeScale;
    if (size <= 0) continue;
    if (sprite.empty()) {
      // The size is a diameter, hence the half.
      gfx.FillCircle(at, size * 0.5f, c);
    } else {
      SpriteDraw d;
      d.position = at;
      d.size = {size, size};
      d.rotation = p.rotation + rotBase;
      d.tint = c;
      gfx.DrawSprite(sprite, d);
    }
  }
}

}  // namespace tk
