// Touching pairs and their enter/exit events; owned by PhysicsWorld, see ContactTracker.h.
#include "platform/physics/ContactTracker.h"

#include <set>

namespace tk {

void ContactTracker::Begin(const Side& a, const Side& b, bool trigger, Vec2 point, Vec2 normal,
                           int pointCount, Source source) {
  Pair& pair = pairs_[Key(a.shape, b.shape)];
  if (pair.count++ > 0) return;
  pair.a = a;
  pair.b = b;
  pair.trigger = trigger;
  pair.source = source;
  ContactEvent e;
  e.kind = trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
  e.a = a.shape;
  e.b = b.shape;
  e.bodyA = a.body;
  e.bodyB = b.body;
  e.userA = a.user;
  e.userB = b.user;
  if (!trigger) {
    e.point = point;
    e.normal = normal;
    e.pointCount = pointCount;
  }
  events_.push_back(e);
}

void ContactTracker::End(ShapeId a, ShapeId b) {
  auto it = pairs_.find(Key(a, b));
  if (it == pairs_.end()) return;
  if (--it->second.count > 0) return;
  RecordExit(it->second);
  pairs_.erase(it);
}

void ContactTracker::DropIf(const std::function<bool(ShapeId)>& drop) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (drop(it->first.first) || drop(it->first.second)) {
      RecordExit(it->second);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

void ContactTracker::SyncSweep(const std::vector<std::pair<Side, Side>>& current) {
  std::set<std::pair<ShapeId, ShapeId>> now;
  for (const auto& [a, b] : current) now.insert(Key(a.shape, b.shape));
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.source == Source::Sweep && !now.count(it->first)) {
      RecordExit(it->second);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [a, b] : current)
    if (!pairs_.count(Key(a.shape, b.shape))) Begin(a, b, true, {}, {}, 0, Source::Sweep);
}

void ContactTracker::RecordExit(const Pair& pair) {
  ContactEvent e;
  e.kind = pair.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
  e.a = pair.a.shape;
  e.b = pair.b.shape;
  e.bodyA = pair.a.body;
  e.bodyB = pair.b.body;
  e.userA = pair.a.user;
  e.userB = pair.b.user;
  events_.push_back(e);
}

std::vector<ContactEvent> ContactTracker::Take() {
  std::vector<ContactEvent> out;
  out.swap(events_);
  return out;
}

}  // namespace tk
