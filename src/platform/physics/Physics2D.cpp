/*
 * Runs each query on the PhysicsWorld of the current scene and turns the shape ids in its hits
 * into colliders through PhysicsSystem::ColliderOf. Hits whose collider is gone, inactive or
 * disabled are dropped after the world has answered. With no current scene, or a scene without a
 * physics system, the results are empty.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace tk {
namespace {
PhysicsSystem* Current() { return PhysicsSystem::Of(Scene::Current()); }

template <class Hits>
std::vector<Collider2D*> Colliders(PhysicsSystem& sys, const Hits& hits) {
  std::vector<Collider2D*> out;
  for (auto& h : hits)
    if (Collider2D* c = sys.ColliderOf(h.shape); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}
}  // namespace

PhysicsLayers& Physics2D::Layers() {
  static PhysicsLayers layers;
  return layers;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t mask, bool includeTriggers) {
  PhysicsSystem* sys = Current();
  if (!sys) return {};
  return Colliders(*sys, sys->world().OverlapCircle(center, radius, mask, includeTriggers));
}

// The world returns overlap hits in ShapeId order, so this is the active collider with the lowest
// id, not the one nearest to center.
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t mask, bool includeTriggers) {
  auto all = OverlapCircleAll(center, radius, mask, includeTriggers);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t mask, bool includeTriggers) {
  PhysicsSystem* sys = Current();
  if (!sys) return {};
  return Colliders(*sys, sys->world().OverlapPoint(point, mask, includeTriggers));
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                                               bool includeTriggers) {
  // RaycastAll is sorted by distance and already filtered, so its first entry is the nearest
  // active collider. The world's own Raycast keeps a single hit, and a disabled collider there
  // would hide the one behind it.
  for (auto& h : RaycastAll(origin, direction, distance, mask, includeTriggers)) return h;
  return std::nullopt;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                                                bool includeTriggers) {
  std::vector<RaycastHit2D> out;
  PhysicsSystem* sys = Current();
  if (!sys) return out;
  for (const RayHit& h : sys->world().RaycastAll(origin, direction, distance, mask, includeTriggers))
    if (Collider2D* c = sys->ColliderOf(h.shape); c && c->isActiveAndEnabled())
      out.push_back({c, h.point, h.normal, h.distance});
  return out;
}

}  // namespace tk
