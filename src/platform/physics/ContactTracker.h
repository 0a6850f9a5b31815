// ContactTracker: the set of shape pairs currently touching, and the enter/exit events that
// changes to it produce. PhysicsWorld owns one and feeds it from Box2D's contact callbacks and
// from its own removals, so every enter is followed by exactly one exit. Several fixtures of
// one shape (split polygons, edge chains) touching the same other shape count as one pair.
// Holds no Box2D state; the world calls it only on its own thread.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace tk {

class ContactTracker {
 public:
  struct Side {
    ShapeId shape;
    BodyId body;
    void* user = nullptr;
  };
  // Where a pair came from: Box2D's contacts, or the world's own pass over trigger pairs
  // that Box2D never pairs (no dynamic body on either side).
  enum class Source { Solver, Sweep };

  // A fixture of a touches a fixture of b. The first touch of the pair records an enter.
  void Begin(const Side& a, const Side& b, bool trigger, Vec2 point, Vec2 normal, int pointCount,
             Source source = Source::Solver);
  // A fixture pair stopped touching. The last one records the exit; unknown pairs are ignored
  // (their exit was already recorded by DropIf).
  void End(ShapeId a, ShapeId b);
  // Records exits now for every pair with a shape matching `drop`, and forgets those pairs.
  void DropIf(const std::function<bool(ShapeId)>& drop);
  // The same for the pairs of these shapes, found through their partners (not a pass over every
  // pair: a crowd's figures change bodies often); exits in the order DropIf gives them.
  void DropShapes(const std::vector<ShapeId>& shapes);
  // Replaces the Sweep pairs by `current`: exits for those gone, enters for those new.
  void SyncSweep(const std::vector<std::pair<Side, Side>>& current);

  bool Touching(ShapeId a, ShapeId b) const { return pairs_.count(Key(a, b)) != 0; }
  size_t PairCount() const { return pairs_.size(); }
  // Hands over the recorded events in the order they happened.
  std::vector<ContactEvent> Take();

 private:
  struct Pair {
    Side a, b;  // in the order of the enter
    bool trigger = false;
    int count = 0;
    Source source = Source::Solver;
  };
  static std::pair<ShapeId, ShapeId> Key(ShapeId a, ShapeId b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
  }
  void RecordExit(const Pair& pair);
  using PairMap = std::map<std::pair<ShapeId, ShapeId>, Pair>;
  PairMap::iterator Erase(PairMap::iterator it);  // forgets a pair and its partner entries

  PairMap pairs_;
  std::map<ShapeId, std::vector<ShapeId>> partners_;  // the other shape of each pair, both ways
  std::set<std::pair<ShapeId, ShapeId>> sweepPairs_;  // the keys of the Sweep pairs
  std::vector<ContactEvent> events_;
};

}  // namespace tk
