// Queries on the current scene's physics, answered with colliders: overlap of a circle or a
// point, and ray casts, by layer mask, with or without triggers. The layer names of the game.
#pragma once
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"

namespace tk {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point, normal;
  float distance = 0;
};

class Physics2D {
 public:
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t mask = PhysicsLayers::kAll,
                                                   bool includeTriggers = true);
  static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t mask = PhysicsLayers::kAll,
                                   bool includeTriggers = true);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t mask = PhysicsLayers::kAll,
                                                  bool includeTriggers = true);
  static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                             uint32_t mask = PhysicsLayers::kAll, bool includeTriggers = false);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                              uint32_t mask = PhysicsLayers::kAll, bool includeTriggers = false);

  // The game's layer names and matrix; new physics systems copy them.
  static PhysicsLayers& Layers();
  static uint32_t Mask(std::initializer_list<std::string_view> names) { return Layers().Mask(names); }
};

}  // namespace tk
