// A pooled particle emitter drawn in the world: bursts and a rate over time, lifetimes, start
// speed/size/rotation ranges, colour and size over life, gravity, an emission shape (point,
// circle, box, or the rectangle of a sprite), world or local simulation, and a particle sprite
// (SVG path) or a plain filled circle. Draws come from tk::Random::Global(), so a seeded run
// repeats exactly.
//
// The pool holds `maxParticles` slots, allocated once when the system first plays or emits;
// frames after that never allocate: a burst larger than the free slots emits what fits.
// Play/Stop/Clear also act on the systems of child objects, so one call drives a composite effect.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace tk {

class SpriteRenderer;

enum class ParticleShape { Point, Circle, Box, Sprite };
enum class SimulationSpace { Local, World };

class ParticleSystem : public Renderer {
  TK_COMPONENT(ParticleSystem, Renderer)
 public:
  struct Particle {
    Vec2 position;   // world or local, as the system simulates
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 0.1f;       // start size, world units
    float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
  };

  // Timing and emission.
  float duration = 1;          // seconds of emission per cycle
  bool looping = false;        // restart the cycle (and its burst) when it ends
  bool playOnAwake = false;
  int maxParticles = 64;       // the pool size; fixed once allocated
  int burstCount = 0;          // emitted at the start of each cycle
  float rateOverTime = 0;      // particles per second during the cycle
  // Start values, drawn uniformly between min and max (both ends possible).
  float startLifetimeMin = 0.5f, startLifetimeMax = 0.5f;
  float startSpeedMin = 1, startSpeedMax = 1;
  float startSizeMin = 0.2f, startSizeMax = 0.2f;
  float startRotationMin = 0, startRotationMax = 0;
  float angularVelocityMin = 0, angularVelocityMax = 0;
  // Direction of the start velocity: `direction` degrees (90 = up), spread over `spread` degrees
  // around it (360 = every way). Circle shapes with `radial` push outward from the centre instead.
  float direction = 90, spread = 360;
  bool radial = false;
  // Over life (age / lifetime from 0 to 1): colour from start to end (alpha included), size
  // multiplied from sizeStart to sizeEnd, velocity pulled by gravity and slowed by damping.
  Color startColor = Color::White();
  Color endColor = Color::White();
  float sizeStart = 1, sizeEnd = 1;
  Vec2 gravity{0, 0};          // world units per second squared
  float damping = 0;           // fraction of speed lost per second (0..)
  // Shape.
  ParticleShape shape = ParticleShape::Point;
  float shapeRadius = 0.5f;    // Circle
  Vec2 shapeBox{1, 1};         // Box: full size, centred on the object
  Ref<SpriteRenderer> shapeSprite;  // Sprite: its world rectangle (size, pivot, scale, rotation)
  SimulationSpace simulationSpace = SimulationSpace::World;
  // Look: an image by resource path, or a filled circle when empty.
  std::string sprite;

  // Starts a new cycle (with its burst) on this system and its children's; live particles stay.
  void Play();
  // Stops emitting on this system and its children's; live particles finish their lives.
  void Stop();
  // Removes every live particle (this system and its children's); emission state is unchanged.
  void Clear();
  // Emits n particles now (as many as free slots allow), whether playing or not.
  void Emit(int n);
  // True from Play until stopped, or (not looping) until the cycle ended and every particle died;
  // also true while a child system is playing.
  bool IsPlaying() const;
  bool isPlaying() const { return IsPlaying(); }
  // Makes this system (not its children) emit from the given sprite's rectangle.
  void SetShapeSprite(SpriteRenderer* sr);

  int ParticleCount() const { return count_; }
  // Slots allocated in the pool (0 before the first Play or Emit); never grows afterwards.
  size_t Capacity() const { return pool_.capacity(); }
  // A live particle (i < ParticleCount()); for tests and tools.
  const Particle& GetParticle(int i) const { return pool_[size_t(i)]; }
  // The drawing colour and size of a particle at its current age (tint not applied).
  Color ColorAt(float lifeFraction) const;
  float SizeAt(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Draw(Graphics& g) override;

  // Advances the simulation by dt seconds (Update calls it with the frame's delta time).
  void Simulate(float dt);

 private:
  void EnsurePool();
  void SpawnOne();
  Vec2 ShapePoint(Vec2& outwardDir) const;  // world point of emission, and its outward direction
  template <class F>
  void ForEachChildSystem(F&& f);

  std::vector<Particle> pool_;  // live particles are [0, count_)
  int count_ = 0;
  bool playing_ = false;   // playing (emission may have ended for a finished cycle)
  bool emitting_ = false;  // inside a cycle
  float cycleTime_ = 0;
  float rateCarry_ = 0;    // fractional particles owed by the rate
};

}  // namespace tk

TK_ENUM(tk::ParticleShape, "Point", "Circle", "Box", "Sprite")
TK_ENUM(tk::SimulationSpace, "Local", "World")
