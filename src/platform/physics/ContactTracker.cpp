// Touching pairs and their enter/exit events; owned by PhysicsWorld, see ContactTracker.h.
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <set>

namespace tk {

// Counts how often the same two shapes are reported touching. The first Begin alone stores the
// sides and queues the enter event; later ones just raise the count, so after two Begins the first
// End is silent and the second queues the exit. Trigger events leave point, normal and pointCount
// at their defaults.
void ContactTracker::Begin(const Side& a, const Side& b, bool trigger, Vec2 point, Vec2 normal,
                           int pointCount, Source source) {
  Pair& pair = pairs_[Key(a.shape, b.shape)];
  if (pair.count++ > 0) return;
  // Recorded in both directions, so DropShapes can find a shape's pairs without walking the whole
  // map.
  partners_[a.shape].push_back(b.shape);
  partners_[b.shape].push_back(a.shape);
  pair.a = a;
  pair.b = b;
  pair.trigger = trigger;
  pair.source = source;
  if (source == Source::Sweep) sweepPairs_.insert(Key(a.shape, b.shape));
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
  // The pair may already be gone, for example through DropShapes, which has then queued its exit.
  if (it == pairs_.end()) return;
  if (--it->second.count > 0) return;
  RecordExit(it->second);
  Erase(it);
}

// Removes a pair from all three containers and returns the next iterator, which DropIf needs to go
// on. It queues no event, so callers run RecordExit first, while the pair still exists.
ContactTracker::PairMap::iterator ContactTracker::Erase(PairMap::iterator it) {
  auto forget = [this](ShapeId from, ShapeId other) {
    auto p = partners_.find(from);
    if (p == partners_.end()) return;
    // Overwrites the entry with the last one and shortens the list, so the order of partners is
    // not kept.
    if (auto at = std::find(p->second.begin(), p->second.end(), other); at != p->second.end()) {
      *at = p->second.back();
      p->second.pop_back();
    }
    if (p->second.empty()) partners_.erase(p);
  };
  forget(it->first.first, it->first.second);
  forget(it->first.second, it->first.first);
  if (it->second.source == Source::Sweep) sweepPairs_.erase(it->first);
  return pairs_.erase(it);
}

// Ends every pair of the given shapes whatever its count. Keys are gathered first because Erase
// edits the partner lists being read.
void ContactTracker::DropShapes(const std::vector<ShapeId>& shapes) {
  std::vector<std::pair<ShapeId, ShapeId>> keys;
  for (ShapeId s : shapes)
    if (auto p = partners_.find(s); p != partners_.end())
      for (ShapeId other : p->second) keys.push_back(Key(s, other));
  // Two dropped shapes that touch each other list their pair twice, once from each side. Sorting
  // lets unique remove the repeat and puts the exits in key order.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (const auto& key : keys) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    RecordExit(it->second);
    Erase(it);
  }
}

void ContactTracker::DropIf(const std::function<bool(ShapeId)>& drop) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (drop(it->first.first) || drop(it->first.second)) {
      RecordExit(it->second);
      it = Erase(it);
    } else {
      ++it;
    }
  }
}

// Takes the complete set of sweep overlaps each time: sweep pairs absent from it end, and new ones
// begin. Exits are queued before enters.
void ContactTracker::SyncSweep(const std::vector<std::pair<Side, Side>>& current) {
  if (current.empty() && sweepPairs_.empty()) return;
  std::set<std::pair<ShapeId, ShapeId>> now;
  for (const auto& [a, b] : current) now.insert(Key(a.shape, b.shape));
  // The sweep's own pairs only (in key order, as a pass over every pair would meet them).
  std::vector<std::pair<ShapeId, ShapeId>> gone;
  // Copied out first, since Erase removes keys from sweepPairs_.
  for (const auto& key : sweepPairs_)
    if (!now.count(key)) gone.push_back(key);
  for (const auto& key : gone) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    RecordExit(it->second);
    Erase(it);
  }
  // A pair already tracked, from either source, is not begun again. A sweep pair seen on ten
  // passes therefore keeps a count of 1 and enters once.
  for (const auto& [a, b] : current)
    if (!pairs_.count(Key(a.shape, b.shape))) Begin(a, b, true, {}, {}, 0, Source::Sweep);
}

// Uses the sides stored by the first Begin, so an exit names a and b in the same order as its
// enter event.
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
  // The swap empties the queue, so each event is handed out once.
  out.swap(events_);
  return out;
}

}  // namespace tk
