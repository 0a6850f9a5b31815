/*
 * Loads a level file into a tree and tests it against the rules of its kind, and tests the merge
 * records of the data table against the board, the proofs and the hints. CheckLevelTree finds the
 * one LevelMap on the root, looks its name up in LevelKinds and lets the flags of that row pick
 * rule groups, which run on the root's first child. The groups share a Context, whose Fail turns
 * an object into its path and appends to the report. A group often goes on after an error, so
 * later steps must allow for missing parts.
 */
#include "tools/LevelChecks.h"

#include "mechanics/hints/HintList.h"
#include "mechanics/merge/LevelMergeScripableObject.h"
#include "mechanics/merge/MergeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "mechanics/connect/ConnectNode.h"
#include "mechanics/connect/Liner.h"
#include "mechanics/connect/TopHook.h"
#include "mechanics/castles/Castle.h"
#include "mechanics/castles/CastleManager.h"
#include "mechanics/castles/Floor.h"
#include "mechanics/castles/Roof.h"
#include "mechanics/hazards/IOnActivated.h"
#include "mechanics/hazards/Level.h"
#include "mechanics/hazards/PlatformOccupant.h"
#include "mechanics/hazards/TeleportPlatform.h"
#include "mechanics/hazards/TrapBomb.h"
#include "mechanics/hazards/PoisonGas.h"
#include "mechanics/hazards/SpikeTrap.h"
#include "mechanics/hazards/Waterfall.h"
#include "mechanics/hazards/Weapon.h"
#include "battle/PortalEnemy.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/pathfinding/AINavMeshGenerator.h"
#include "mechanics/pins/TouchHandler.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "mechanics/pins/GroundDressing.h"
#include "mechanics/pins/NormalLevelMap.h"
#include "mechanics/pins/Pin.h"
#include "mechanics/pins/TouchPin.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "battle/NumberInfo.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/render/skeleton/SkeletonData.h"
#include "tools/FigureBoundsCheck.h"

namespace tktools {

// The rows are filled by position, so their order must match the fields of LevelKindRules.
// MergeLevelController has a row with fromFile off so that CheckLevelTree can tell a kind that
// belongs in the main scene from an unknown one. The table is a static local: pointers to its rows
// stay valid after the call.
const std::vector<LevelKindRules>& LevelKinds() {
  // kind, from a file, "Dynamic" first, pin level, route level, proof
  static const std::vector<LevelKindRules> rows = {
      {"NormalLevelMap", true, true, true, false, true},
      {"TapLevelMap", true, true, false, true, true},
      {"CastleLevelMap", true, true, false, false, true},
      {"ConnectLevelMap", true, true, true, false, true},
      {"MergeLevelController", false, false, false, false, false},
  };
  return rows;
}

namespace {

// The object path under the level's root ("Map/Dynamic/Heroes"); "root" for the root itself.
std::string PieceOf(const tk::GameObject& root, const tk::GameObject* o) {
  if (!o || o == &root) return "root";
  std::string path = o->name;
  for (const tk::GameObject* p = o->parent(); p && p != &root; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Two decimals with the tail trimmed: 1.50 gives "1.5", 2.00 gives "2", and -0.001, printed as
// "-0.00", ends as "0". The point stops the trimming of zeros, so 100.00 keeps its "100".
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

bool Under(const tk::GameObject* o, const tk::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// A crowd as the game's set-up sees it: its leader (the first figure of its own, the figure
// template left out) decides the side.
struct Crowd {
  const CharacterGroup* group;
  const Character* leader = nullptr;
  bool pickup = false;   // a shield or a chest
  bool chest = false;
  bool ally = false;
  bool hero = false;     // an untied ally that is not a pickup
  bool princess = false;
};

// Reads the crowd from the authored fields of its leader. Without a leader the flags stay false,
// which would pass for an enemy crowd, so callers test leader before they use them.
Crowd ReadCrowd(const CharacterGroup& g) {
  Crowd c{&g};
  for (Character* ch : g.gameObject()->GetComponentsInChildren<Character>(true)) {
    if (ch->gameObject()->GetComponentInParent<CharacterGroup>() != &g) continue;
    // The template may come before the real figures in the tree and would then be taken for the
    // leader.
    if (g.characterTemplate && Under(ch->gameObject(), g.characterTemplate.get())) continue;
    c.leader = ch;
    break;
  }
  if (!c.leader) return c;
  const FigureKind kind = c.leader->AuthoredKind();  // the checked tree never wakes
  c.chest = kind == FigureKind::Chest;
  c.pickup = IsPickup(kind);
  c.princess = kind == FigureKind::Princess;
  c.ally = c.pickup || SideOf(kind) == FigureSide::Heroes;
  // A tied ally is a captive: it counts as an ally but not as the heroes. A pickup is an ally
  // whatever side its kind has.
  c.hero = c.ally && !c.pickup && !c.leader->isTied;
  return c;
}

template <class T>
std::vector<T*> All(const tk::GameObject& under) {
  return under.GetComponentsInChildren<T>(true);
}

// Lives for one CheckLevelTree call: file, root and report are held by reference and must outlast
// it.
struct Context {
  const std::string& file;
  const tk::GameObject& root;
  AssetReport& report;
  void Fail(const tk::GameObject* piece, std::string message) {
    report.errors.push_back({file, PieceOf(root, piece), std::move(message)});
  }
};

// One component of T somewhere in the map.
template <class T>
void ExpectOne(Context& cx, const tk::GameObject& map, const char* what) {
  // With three or more found, the second alone is reported. The caller gets no result, so code
  // that needs the component looks it up again and handles finding none.
  auto found = All<T>(map);
  const std::string type = T::StaticType().name;
  if (found.empty()) return cx.Fail(&map, std::string("no ") + type + " (" + what + ")");
  if (found.size() > 1)
    cx.Fail(found[1]->gameObject(), "a second " + type + " (first at " + PieceOf(cx.root, found[0]->gameObject()) +
                                        "); a level has one");
}

uint32_t ObstacleMask(const AINavMeshGenerator& nav) {
  uint32_t mask = nav.obstacleMask;
  for (const std::string& name : nav.obstacleLayers)
    if (auto i = tk::Physics2D::Layers().IndexOf(name)) mask |= tk::PhysicsLayers::Bit(*i);
  return mask;
}

void CheckPins(Context& cx, const tk::GameObject& map) {
  for (TouchPin* pin : All<TouchPin>(map)) {
    const tk::GameObject* o = pin->gameObject();
    if (!pin->box) cx.Fail(o, "the pin has no body (TouchPin.box)");
    if (!pin->from) cx.Fail(o, "the pin has no rest place (TouchPin.from)");
    if (!pin->to) cx.Fail(o, "the pin has no pulled-out place (TouchPin.to)");
    if (!pin->pin) cx.Fail(o, "the pin has no jam sensor (TouchPin.pin)");
  }
}

// Every solid collider outside the crowds (walls, pin bodies) blocks the walking grid.
void CheckObstacles(Context& cx, const tk::GameObject& map) {
  auto navs = All<AINavMeshGenerator>(map);
  if (navs.size() != 1) return;  // reported by ExpectOne
  const uint32_t mask = ObstacleMask(*navs[0]);
  // Holds the layer bits already reported, so twenty walls on one missing layer give one error, on
  // the first of them.
  uint32_t reported = 0;
  for (tk::Collider2D* col : All<tk::Collider2D>(map)) {
    const tk::GameObject* o = col->gameObject();
    if (col->isTrigger || o->GetComponentInParent<CharacterGroup>()) continue;
    const uint32_t bit = tk::PhysicsLayers::Bit(o->layer);
    if ((mask & bit) || (reported & bit)) continue;
    reported |= bit;
    cx.Fail(o, "its layer " + std::to_string(o->layer) + " is not in the obstacle mask of the walking grid (" +
                   PieceOf(cx.root, navs[0]->gameObject()) + ", mask " + std::to_string(mask) +
                   "): crowds would walk through it");
  }
}

// The crowd rules every level with figures keeps; returns the crowds read. Without `placed`
// (castle levels: the enemies are spawned, the crowds stand in castle floors) only the hero
// crowd and the amounts are checked.
std::vector<Crowd> CheckCrowds(Context& cx, const tk::GameObject& map, bool placed = true) {
  std::vector<Crowd> crowds;
  for (CharacterGroup* g : All<CharacterGroup>(map)) crowds.push_back(ReadCrowd(*g));
  // Pointers into crowds: it is complete before this and must not grow while they are in use.
  std::vector<const Crowd*> heroes;
  bool somethingToWin = false;
  for (const Crowd& c : crowds) {
    const tk::GameObject* o = c.group->gameObject();
    if (!c.leader) {
      cx.Fail(o, "a crowd without figures");
      continue;
    }
    if (c.hero) heroes.push_back(&c);
    // An enemy crowd is something to win, as is a chest or a princess; a shield is not, so a level
    // with heroes and a shield alone fails below.
    if (!c.ally || c.chest || c.princess) somethingToWin = true;
    if (!c.pickup && c.group->amount <= 0)
      cx.Fail(o, "amount " + std::to_string(c.group->amount) + ": a crowd's number must be above 0");
    if (!placed) continue;
    // The world's bounds are tested before the play band, in one else chain, so a misplaced crowd
    // gets one of the two messages.
    const tk::Vec2 p = o->transform().position();
    if (std::fabs(p.x) > kWorldHalfWidth || std::fabs(p.y) > kWorldHalfHeight)
      cx.Fail(o, "at (" + Num(p.x) + ", " + Num(p.y) + "), outside the world (x in [-" + Num(kWorldHalfWidth) + ", " +
                     Num(kWorldHalfWidth) + "], y in [-" + Num(kWorldHalfHeight) + ", " + Num(kWorldHalfHeight) + "])");
    else if (p.y > kPlayBandTop || p.y < kPlayBandBottom)
      cx.Fail(o, "at y " + Num(p.y) + ", under the heads-up panel (crowds stand at y in [" + Num(kPlayBandBottom) +
                     ", " + Num(kPlayBandTop) + "] so that their badges show)");
  }
  // Each pair is compared once and the later crowd is named. A distance of exactly kCrowdSpacing
  // passes. Crowds without figures take part too, as the group's position is what counts.
  for (size_t i = 0; placed && i < crowds.size(); ++i)
    for (size_t j = i + 1; j < crowds.size(); ++j) {
      const tk::GameObject* a = crowds[i].group->gameObject();
      const tk::GameObject* b = crowds[j].group->gameObject();
      const float d = (a->transform().position() - b->transform().position()).Length();
      if (d < kCrowdSpacing)
        cx.Fail(b, Num(d) + " from " + PieceOf(cx.root, a) + ": crowds stand at least " + Num(kCrowdSpacing) +
                       " apart");
    }
  if (heroes.empty()) cx.Fail(&map, "no hero crowd (a CharacterGroup led by an untied Hero)");
  for (size_t i = 1; i < heroes.size(); ++i)
    cx.Fail(heroes[i]->group->gameObject(), "a second hero crowd (first at " +
                                                PieceOf(cx.root, heroes[0]->group->gameObject()) +
                                                "); a level has exactly one");
  // Castle levels skip this, as CheckCastleLevel asks for an enemy crowd in each castle after the
  // first.
  if (placed && !somethingToWin) cx.Fail(&map, "nothing to win: no enemy crowd, chest or princess");
  return crowds;
}

// The calls lean on one another: CheckObstacles stays silent unless there is exactly one walking
// grid, relying on ExpectOne to have named the problem.
void CheckPinLevel(Context& cx, const tk::GameObject& map) {
  CheckCrowds(cx, map);
  ExpectOne<GroupManager>(cx, map, "the crowd registry");
  ExpectOne<TouchHandler>(cx, map, "the pointer");
  ExpectOne<AINavMeshGenerator>(cx, map, "the walking grid");
  CheckObstacles(cx, map);
  CheckPins(cx, map);
}

// Where a crowd stands: its leader, as the platforms find it.
tk::Vec2 StandOf(const Crowd& c) {
  // The leader may stand away from the group's own position, and its place decides which platform
  // or floor the crowd is on.
  return (c.leader ? c.leader->gameObject() : c.group->gameObject())->transform().position();
}

// A route level: the platform registry with the platforms under it, every crowd standing on one
// of them, and links (with their arrows) that lead to another registered platform.
void CheckRouteLevel(Context& cx, const tk::GameObject& map) {
  const std::vector<Crowd> crowds = CheckCrowds(cx, map);
  ExpectOne<GroupManager>(cx, map, "the crowd registry");
  ExpectOne<PlatformManager>(cx, map, "the platform registry");
  auto managers = All<PlatformManager>(map);
  // ExpectOne has reported this; without a registry no platform could be told from a stray one.
  // With two, the first is used.
  if (managers.empty()) return;
  const tk::GameObject* registry = managers[0]->gameObject();
  std::vector<const Platform*> platforms;
  for (Platform* p : All<Platform>(map)) {
    if (!Under(p->gameObject(), registry)) {
      cx.Fail(p->gameObject(), "a platform outside the platform registry (" + PieceOf(cx.root, registry) +
                                   "): the game never offers it");
      continue;
    }
    platforms.push_back(p);
  }
  if (platforms.size() < 2)
    cx.Fail(registry, std::to_string(platforms.size()) + " platform" + (platforms.size() == 1 ? "" : "s") +
                          " under the platform registry; a route needs at least two");

  auto registered = [&](const Platform* p) {
    return std::find(platforms.begin(), platforms.end(), p) != platforms.end();
  };
  for (const Platform* p : platforms) {
    const tk::GameObject* o = p->gameObject();
    for (size_t i = 0; i < p->linkedPlatform.size(); ++i) {
      const Platform* to = p->linkedPlatform[i].get();
      const std::string link = "link " + std::to_string(i);
      if (!to) {
        cx.Fail(o, link + " names no platform");
        continue;
      }
      // This chain gives a link one error at most: it leads to itself, to a stray platform, or is
      // too short. The arrow test after it runs in any case, but not for a null link.
      if (to == p) cx.Fail(o, link + " leads back to the platform itself");
      else if (!registered(to))
        cx.Fail(o, link + " leads to " + PieceOf(cx.root, to->gameObject()) + ", not a platform of the registry");
      else if (const float d = (to->GetPos() - p->GetPos()).Length(); d < kLinkedPlatformSpacing)
        cx.Fail(o, link + " to " + PieceOf(cx.root, to->gameObject()) + " is " + Num(d) +
                       " long: linked platforms stand at least " + Num(kLinkedPlatformSpacing) + " apart");
      if (i >= p->stocks.size() || !p->stocks[i])
        cx.Fail(o, link + " has no arrow (Platform.stocks[" + std::to_string(i) + "])");
    }
  }

  // Where each crowd stands; the heroes' platform starts the walk along the links.
  std::vector<std::pair<const Crowd*, const Platform*>> standing;
  const Platform* heroStart = nullptr;
  for (const Crowd& c : crowds) {
    if (!c.leader) continue;  // reported as a crowd without figures
    const tk::Vec2 at = StandOf(c);
    const Platform* nearest = nullptr;
    float best = 0;
    // The first platform is taken whatever its distance, so the starting 0 in best is never
    // compared; on a tie the earlier one stays.
    for (const Platform* p : platforms)
      if (const float d = (p->GetPos() - at).Length(); !nearest || d < best) nearest = p, best = d;
    if (nearest && best < kOnPlatformRadius) {
      standing.emplace_back(&c, nearest);
      if (c.hero && !heroStart) heroStart = nearest;
      continue;
    }
    cx.Fail(c.group->gameObject(),
            std::string(c.hero ? "the hero crowd" : "a crowd") + " at (" + Num(at.x) + ", " + Num(at.y) +
                ") stands on no platform (" +
                (nearest ? "the nearest, " + PieceOf(cx.root, nearest->gameObject()) + ", is " + Num(best) + " away"
                         : std::string("there is none")) +
                "); author each crowd at its platform's position");
  }
  // No heroes, or heroes off the platforms, has been reported by now, and reach cannot be judged
  // without a start.
  if (!heroStart) return;

  // Every other crowd lies somewhere along the links from the heroes' platform (a blocked link
  // counts: a level event may open it; a teleporter leads to its partner's platform); one out of
  // reach keeps the level from being won.
  auto nearestTo = [&](tk::Vec2 at) {
    // Unlike the crowds above, a teleporter is given its nearest platform at any distance;
    // CheckHazards tests how near it stands.
    const Platform* nearest = nullptr;
    float best = 0;
    for (const Platform* p : platforms)
      if (const float d = (p->GetPos() - at).Length(); !nearest || d < best) nearest = p, best = d;
    return nearest;
  };
  // Platform pairs joined by teleporters. Each teleporter adds its own direction, so partners that
  // name each other give a ride both ways.
  std::vector<std::pair<const Platform*, const Platform*>> rides;
  for (TeleportPlatform* t : All<TeleportPlatform>(map))
    if (t->other) rides.emplace_back(nearestTo(t->transform().position()), nearestTo(t->other->transform().position()));
  // Both the result and the queue of a breadth-first walk. With links 0 to 1 to 2 and a ride from
  // 2 to 5 it grows from {0} to {0, 1}, {0, 1, 2} and {0, 1, 2, 5}. Platforms already reached are
  // refused, so a loop of links ends.
  std::vector<const Platform*> reached = {heroStart};
  auto reach = [&](const Platform* to) {
    if (to && registered(to) && std::find(reached.begin(), reached.end(), to) == reached.end()) reached.push_back(to);
  };
  // Walked by index because reach appends to the vector, which could invalidate iterators. Links
  // are followed in their own direction only.
  for (size_t i = 0; i < reached.size(); ++i) {
    for (auto& to : reached[i]->linkedPlatform) reach(to.get());
    for (auto [from, to] : rides)
      if (from == reached[i]) reach(to);
  }
  // A crowd that stands on no platform is not in standing, so it is not reported twice.
  for (auto [c, on] : standing)
    if (!c->hero && std::find(reached.begin(), reached.end(), on) == reached.end())
      cx.Fail(c->group->gameObject(), "stands on " + PieceOf(cx.root, on->gameObject()) +
                                          ", which no link leads to from the heroes' platform " +
                                          PieceOf(cx.root, heroStart->gameObject()));
}

// Whether the segment a-b passes through the convex polygon `poly` (or starts or ends inside).
bool SegmentCrosses(tk::Vec2 a, tk::Vec2 b, const std::vector<tk::Vec2>& poly) {
  // Positive when q lies left of the line from o to p, negative on its right, 0 on it.
  auto cross = [](tk::Vec2 o, tk::Vec2 p, tk::Vec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
  // Inside means the point is not left of one side and right of another. That holds for corners
  // given clockwise or anticlockwise, so a mirrored wall works, but only for convex outlines. A
  // point on the outline counts as inside.
  auto inside = [&](tk::Vec2 p) {
    bool pos = false, neg = false;
    for (size_t i = 0; i < poly.size(); ++i) {
      const float c = cross(poly[i], poly[(i + 1) % poly.size()], p);
      pos = pos || c > 0, neg = neg || c < 0;
    }
    return !(pos && neg);
  };
  if (inside(a) || inside(b)) return true;
  // Both ends are outside, so look for a side that is cut: the ends of each segment lie on
  // opposite sides of the other. For the unit square and (-1, 0.5) to (2, 0.5), the side from (1,
  // 0) to (1, 1) gives -1.5 × 1.5 and 2 × -1, both below 0.
  for (size_t i = 0; i < poly.size(); ++i) {
    const tk::Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    if (cross(a, b, p) * cross(a, b, q) < 0 && cross(p, q, a) * cross(p, q, b) < 0) return true;
  }
  return false;
}

// A rope level: every rope has both ends on anchors, no anchor holds two ends, every anchor takes
// the rope ends' searches (tag "Node", on their layers), and every free anchor can be reached by
// some rope end with its rope clear of the walls (other ropes move, so they do not count).
void CheckRopeLevel(Context& cx, const tk::GameObject& map) {
  const auto ropes = All<Liner>(map);
  const auto anchors = All<ConnectNode>(map);
  if (ropes.empty()) cx.Fail(&map, "no rope (Liner): a rope level needs one");
  std::vector<std::pair<const ConnectNode*, std::string>> taken;  // anchor, the end hooked there
  for (const Liner* rope : ropes) {
    const tk::GameObject* o = rope->gameObject();
    for (size_t end = 0; end < 2; ++end) {
      const std::string name = "end " + std::to_string(end);
      if (end >= rope->hooks.size() || !rope->hooks[end])
        cx.Fail(o, name + " has no hook (Liner.hooks[" + std::to_string(end) + "])");
      const ConnectNode* node = end < rope->nodes.size() ? rope->nodes[end].get() : nullptr;
      if (!node) {
        cx.Fail(o, name + " names no anchor (Liner.nodes[" + std::to_string(end) + "])");
        continue;
      }
      const std::string here = name + " of " + PieceOf(cx.root, o);
      // Tested before this end is added, so a rope with both ends on one anchor is caught at end
      // 1.
      for (auto& [other, who] : taken)
        if (other == node)
          cx.Fail(o, here + " is on the anchor " + PieceOf(cx.root, node->gameObject()) + " with " + who +
                         ": an anchor holds one rope end");
      taken.emplace_back(node, here);
    }
  }
  // The walls a hanging rope may not cross.
  std::vector<std::vector<tk::Vec2>> walls;
  for (tk::BoxCollider2D* box : All<tk::BoxCollider2D>(map)) {
    const tk::GameObject* o = box->gameObject();
    if (box->isTrigger || o->GetComponentInParent<CharacterGroup>() || o->GetComponentInParent<Liner>()) continue;
    // The mask of the first rope picks the layers that count as walls for the whole level.
    if (!ropes.empty() && !(ropes[0]->mask & tk::PhysicsLayers::Bit(o->layer))) continue;
    const tk::Affine2 m = o->transform().WorldMatrix();
    const tk::Vec2 h = box->size * 0.5f, c = box->offset;
    // The corners go round the box in order, as SegmentCrosses needs, and pass through the world
    // matrix, so turned and scaled walls keep their true outline.
    walls.push_back({m.Apply(c + tk::Vec2{-h.x, -h.y}), m.Apply(c + tk::Vec2{h.x, -h.y}), m.Apply(c + h),
                     m.Apply(c + tk::Vec2{-h.x, h.y})});
  }
  auto clear = [&](tk::Vec2 a, tk::Vec2 b) {
    for (auto& w : walls)
      if (SegmentCrosses(a, b, w)) return false;
    return true;
  };
  for (const ConnectNode* node : anchors) {
    const tk::GameObject* o = node->gameObject();
    if (o->tag != Tags::kNode) cx.Fail(o, "tag \"" + o->tag + "\": an anchor is tagged \"Node\", or no rope end finds it");
    // A hook finds an anchor when the layer is in both its masks. Every hook present has to, and
    // the first that does not is reported and ends the tests of this anchor.
    auto searched = [&] {
      for (const Liner* rope : ropes)
        for (const auto& hook : rope->hooks)
          if (hook && !(hook->mask & hook->nodeMask & tk::PhysicsLayers::Bit(o->layer))) {
            cx.Fail(o, "on layer " + std::to_string(o->layer) + ", which the rope ends of " +
                           PieceOf(cx.root, rope->gameObject()) + " do not search (TopHook.mask, nodeMask)");
            return false;
          }
      return true;
    };
    if (!searched() || ropes.empty()) continue;
    const tk::Vec2 at = o->transform().position();
    // One end moves while the other stays on its authored anchor. For a rope on A and B and a free
    // anchor C, end 0 tries the straight line from B to C and end 1 the one from A to C. An anchor
    // the end already holds counts at once; one held by the rope's other end does not, since an
    // anchor takes a single end.
    bool reached = false;
    for (const Liner* rope : ropes) {
      if (rope->nodes.size() < 2 || !rope->nodes[0] || !rope->nodes[1]) continue;
      for (size_t end = 0; end < 2 && !reached; ++end) {
        const ConnectNode* stay = rope->nodes[1 - end].get();
        reached = rope->nodes[end].get() == node ||
                  (stay != node && clear(stay->gameObject()->transform().position(), at));
      }
    }
    if (!reached) cx.Fail(o, "no rope end can reach this anchor: every rope hung on it would cross a wall");
  }
}

// A castle level: one castle manager with at least two castles under it, each with a roof, a
// floor template and floors; every floor stacked by a castle (so the heroes can reach it from a
// base or along the floors' connections); every crowd standing at a floor (its leader within 0.5
// of where the floor is stacked), one a floor, the heroes on the first castle, and something to
// take in every other castle.
void CheckCastleLevel(Context& cx, const tk::GameObject& map) {
  const std::vector<Crowd> crowds = CheckCrowds(cx, map, false);
  ExpectOne<GroupManager>(cx, map, "the crowd registry");
  ExpectOne<CastleManager>(cx, map, "the row of castles");
  auto managers = All<CastleManager>(map);
  if (managers.empty()) return;
  const tk::GameObject* row = managers[0]->gameObject();
  std::vector<const Castle*> castles;
  // Order is meaningful: the first active castle is the heroes' base, index 0 below. Castles
  // deeper down or switched off do not count.
  for (auto& child : row->children())
    if (child->activeSelf())
      if (const Castle* c = child->GetComponent<Castle>()) castles.push_back(c);
  if (castles.size() < 2)
    cx.Fail(row, std::to_string(castles.size()) + " castle" + (castles.size() == 1 ? "" : "s") +
                     " under the castle manager; a castle level needs at least two (the heroes' and one to take)");

  // Where each floor stands once its castle has stacked it, and which castle it belongs to.
  struct Stacked {
    const Floor* floor;
    size_t castle;
    tk::Vec2 at;
  };
  std::vector<Stacked> floors;
  for (size_t k = 0; k < castles.size(); ++k) {
    const tk::GameObject* c = castles[k]->gameObject();
    bool hasRoof = false;
    for (const Roof* r : All<Roof>(*c)) hasRoof = hasRoof || r->gameObject()->activeSelf();
    if (!hasRoof) cx.Fail(c, "a castle without a roof (a Roof child)");
    if (!castles[k]->floorTemplate) cx.Fail(c, "no floor template (Castle.floorTemplate) to grow the castle from");
    // Counts stacked floors: other children and the template take no slot. The place is computed,
    // not read from the floor, so the third floor (i = 2) stands 2 × Floor::kHeight above the
    // castle's position.
    size_t i = 0;
    for (auto& child : c->children())
      if (child->activeSelf() && child.get() != castles[k]->floorTemplate.get())
        if (const Floor* f = child->GetComponent<Floor>())
          floors.push_back({f, k, c->transform().position() + tk::Vec2{0, float(i++) * Floor::kHeight}});
    if (i == 0) cx.Fail(c, "a castle without floors (Floor children, bottom first)");
  }
  // Looks for floors left out of the stacks above. A castle's template, or a floor inside it, is
  // excused.
  for (const Floor* f : All<Floor>(map)) {
    if (std::any_of(floors.begin(), floors.end(), [&](const Stacked& s) { return s.floor == f; })) continue;
    const tk::GameObject* t = f->gameObject();
    const bool isTemplate = std::any_of(castles.begin(), castles.end(), [&](const Castle* c) {
      return c->floorTemplate && Under(t, c->floorTemplate.get());
    });
    if (!isTemplate)
      cx.Fail(t, "a floor no castle stacks (not an active child of a castle under the castle manager): no crowd "
                 "can reach it");
  }

  // Every crowd on a floor of its own; the heroes on the first castle.
  std::vector<int> holders(floors.size(), -1);
  std::vector<bool> somethingToTake(castles.size(), false);
  for (size_t n = 0; n < crowds.size(); ++n) {
    const Crowd& c = crowds[n];
    if (!c.leader) continue;
    const tk::Vec2 at = StandOf(c);
    int nearest = -1;
    float best = 0;
    for (size_t i = 0; i < floors.size(); ++i)
      if (const float d = (floors[i].at - at).Length(); nearest < 0 || d < best) nearest = int(i), best = d;
    const tk::GameObject* o = c.group->gameObject();
    // nearest is tested first because it stays -1 when there are no floors, and must then not be
    // used as an index. A distance of exactly 0.5 fails.
    if (nearest < 0 || best >= 0.5f) {
      cx.Fail(o, std::string(c.hero ? "the hero crowd" : "a crowd") + " at (" + Num(at.x) + ", " + Num(at.y) +
                     ") stands at no floor (" +
                     (nearest >= 0 ? "the nearest, " + PieceOf(cx.root, floors[size_t(nearest)].floor->gameObject()) +
                                         ", stands at (" + Num(floors[size_t(nearest)].at.x) + ", " +
                                         Num(floors[size_t(nearest)].at.y) + ")"
                                   : std::string("there is none")) +
                     "); author each crowd where its floor is stacked, within 0.5");
      continue;
    }
    const Stacked& f = floors[size_t(nearest)];
    if (holders[size_t(nearest)] >= 0)
      cx.Fail(o, "a second crowd on " + PieceOf(cx.root, f.floor->gameObject()) + " (first " +
                     PieceOf(cx.root, crowds[size_t(holders[size_t(nearest)])].group->gameObject()) +
                     "); a floor holds one");
    holders[size_t(nearest)] = int(n);
    if (c.hero && f.castle != 0)
      cx.Fail(o, "the heroes stand on " + PieceOf(cx.root, f.floor->gameObject()) +
                     "; they start on a floor of the first castle (their base)");
    // Pickups and captives are allies, so a castle that holds nothing else is still reported
    // below.
    if (!c.ally) somethingToTake[f.castle] = true;
  }
  for (size_t k = 1; k < castles.size(); ++k)
    if (!somethingToTake[k])
      cx.Fail(castles[k]->gameObject(), "no enemy crowd on any floor: a castle is taken by beating its enemies, so "
                                        "the row would never slide on");
}

// proofs/<Mode>/<Level n>.txt for levels/<Mode>/<Level n>.json.
std::string ProofOf(const std::string& file) {
  // "levels/Block/Level 3.json" loses its 7-character folder prefix and its extension, giving
  // "proofs/Block/Level 3.txt". The size test comes first since size() - 5 would wrap round for a
  // very short name.
  std::string rest = file.rfind("levels/", 0) == 0 ? file.substr(7) : file;
  if (rest.size() > 5 && rest.compare(rest.size() - 5, 5, ".json") == 0) rest.resize(rest.size() - 5);
  return "proofs/" + rest + ".txt";
}

// Whether an object holds anything a play needs (so it belongs inside the authored map).
bool HoldsLevelContent(const tk::GameObject& o) {
  return o.GetComponentInChildren<CharacterGroup>(true) || o.GetComponentInChildren<GroupManager>(true) ||
         o.GetComponentInChildren<TouchPin>(true) || o.GetComponentInChildren<AINavMeshGenerator>(true) ||
         o.GetComponentInChildren<PlatformManager>(true) || o.GetComponentInChildren<Platform>(true) ||
         o.GetComponentInChildren<Liner>(true) || o.GetComponentInChildren<ConnectNode>(true) ||
         o.GetComponentInChildren<CastleManager>(true);
}

}  // namespace

// Traps, hazards, levers, teleporters, weapons and portals: a lever's objects carry something it
// can switch; a teleporter names a partner that names it back; a piece that occupies a platform
// stands near one (route levels); a weapon lies near a platform; a portal has a crowd to feed.
void CheckHazards(Context& cx, const tk::GameObject& map, bool routeLevel) {
  constexpr float kNear = PlatformOccupant::kStandRadius;
  std::vector<tk::Vec2> stands;
  for (Platform* p : All<Platform>(map)) stands.push_back(p->transform().position());
  auto nearPlatform = [&](const tk::GameObject* o) {
    for (tk::Vec2 s : stands)
      if ((s - o->transform().position()).Length() <= kNear) return true;
    return false;
  };
  for (Level* lever : All<Level>(map)) {
    // The objects' own components are searched, not those of their children, and empty slots are
    // skipped. A callback with at least one call is enough by itself.
    bool switches = false;
    for (auto& o : lever->objs)
      if (o)
        for (auto& c : o->components()) switches = switches || dynamic_cast<IOnActivated*>(c.get()) != nullptr;
    if (!switches && lever->callback.calls.empty())
      cx.Fail(lever->gameObject(), "a lever whose objs switch nothing (no bridge or metal spikes) and whose callback is empty");
  }
  for (TeleportPlatform* t : All<TeleportPlatform>(map)) {
    // The partner is dereferenced only after the null test. The link must be mutual: if A names B
    // and B names C, A is reported here.
    if (!t->other)
      cx.Fail(t->gameObject(), "a teleporter without a partner (other)");
    else if (t->other.get() == t || t->other->other.get() != t)
      cx.Fail(t->gameObject(), "a teleporter whose partner " + PieceOf(cx.root, t->other->gameObject()) + " does not name it back");
  }
  auto occupant = [&](const tk::GameObject* o, const char* what) {
    if (routeLevel && !nearPlatform(o))
      cx.Fail(o, std::string(what) + " farther than " + Num(kNear) + " from every platform; it stands on one");
  };
  if (routeLevel) {
    for (auto* c : All<SpikeTrap>(map)) occupant(c->gameObject(), "spikes");
    for (auto* c : All<TrapBomb>(map)) occupant(c->gameObject(), "a bomb");
    for (auto* c : All<PoisonGas>(map)) occupant(c->gameObject(), "poison gas");
    for (auto* c : All<Waterfall>(map)) occupant(c->gameObject(), "water");
    for (auto* c : All<Level>(map)) occupant(c->gameObject(), "a lever");
    for (auto* c : All<TeleportPlatform>(map)) occupant(c->gameObject(), "a teleporter");
  }
  // Tested in any kind of level, but a map without platforms has nothing to measure against.
  for (auto* w : All<Weapon>(map))
    if (!stands.empty() && !nearPlatform(w->gameObject()))
      cx.Fail(w->gameObject(), "a weapon farther than " + Num(kNear) + " from every platform: no crowd can take it");
  const auto crowds = All<CharacterGroup>(map);
  for (auto* portal : All<PortalEnemy>(map)) {
    // -1 stands for no crowd yet; a distance cannot be negative, so it also tells a map without
    // crowds from one whose nearest crowd is too far.
    float nearest = -1;
    for (auto* g : crowds) {
      const float d = (g->transform().position() - portal->transform().position()).Length();
      if (nearest < 0 || d < nearest) nearest = d;
    }
    if (nearest < 0)
      cx.Fail(portal->gameObject(), "a portal with no crowd to feed");
    else if (nearest > PortalEnemy::kFeedReach)
      cx.Fail(portal->gameObject(), "a portal with no crowd within " + Num(PortalEnemy::kFeedReach) + " to feed (the nearest is " +
                                        Num(nearest) + " away)");
  }
}

// Pin and rope levels are dressed in a ground theme (GroundDressing): the theme a level names must exist,
// and every detail on the field, scattered by the game or placed by hand under Map/Details, keeps
// clear of what a player reads: no crowd's drawing, badge, pin or other piece (collider) under it,
// and it lies on the visible field.
namespace {
// The margin widens this area on its four sides: x from 0 to 1 meets x from 1.01 to 2 at a margin
// of 0.02, as 1.01 < 1.02. Both axes must meet. Add grows the area and needs it to start inverted,
// at 1e9 and -1e9, so that the first point sets the four sides.
struct Area {
  float x0, y0, x1, y1;
  bool Touches(const Area& o, float margin) const {
    return x0 - margin < o.x1 && o.x0 < x1 + margin && y0 - margin < o.y1 && o.y0 < y1 + margin;
  }
  void Add(tk::Vec2 p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
};
Area AreaOf(const tk::Affine2& m, tk::Vec2 lo, tk::Vec2 hi) {
  Area a{1e9f, 1e9f, -1e9f, -1e9f};
  // Four corners are needed, since two do not bound a turned box: a centred unit square turned 45
  // degrees has lo and hi both at x 0, while its width is about 1.41.
  for (tk::Vec2 p : {lo, tk::Vec2{hi.x, lo.y}, hi, tk::Vec2{lo.x, hi.y}}) a.Add(m.Apply(p));
  return a;
}
// What a detail draws: its shapes' outlines and its sprites; none for an empty detail.
std::optional<Area> DrawnArea(const tk::GameObject& detail) {
  Area a{1e9f, 1e9f, -1e9f, -1e9f};
  // Tells an empty detail from a drawn one; without it the inverted start values would be returned
  // as an area.
  bool any = false;
  for (auto* shape : detail.GetComponentsInChildren<tk::ShapeRenderer>(true))
    for (tk::Vec2 p : shape->WorldOutline()) a.Add(p), any = true;
  for (auto* sprite : detail.GetComponentsInChildren<tk::SpriteRenderer>(true)) {
    // A side of 0 follows the image's aspect: taken as square here.
    tk::Vec2 size = sprite->size;
    if (size.x <= 0) size.x = size.y;
    if (size.y <= 0) size.y = size.x;
    // The pivot is a fraction of the size: a width of 2 with pivot 0.5 runs from -1 to 1 before
    // the world matrix is applied.
    const tk::Vec2 lo{-size.x * sprite->pivot.x, -size.y * sprite->pivot.y};
    const Area s = AreaOf(sprite->transform().WorldMatrix(), lo, lo + size);
    a.Add({s.x0, s.y0}), a.Add({s.x1, s.y1}), any = true;
  }
  return any ? std::optional<Area>(a) : std::nullopt;
}
}  // namespace

// Works in three steps: settle the theme and the level number, list the areas that must stay
// readable, then test the details against them. A level that places its own details is tested on
// those; otherwise the scatter is run here and its result tested.
void CheckGroundDetails(Context& cx, const tk::GameObject& map, const std::string& file) {
  const auto* pinMap = cx.root.GetComponent<NormalLevelMap>();
  if (!pinMap || !pinMap->Kind().DressesGround()) return;  // pin and rope levels
  // -1 means no theme yet. An unknown name is reported and then treated as no name, so the level's
  // default theme is used and the details are still tested.
  int theme = -1;
  if (!pinMap->groundTheme.empty()) {
    theme = GroundDressing::ThemeNamed(pinMap->groundTheme);
    if (theme < 0)
      cx.Fail(&cx.root, "NormalLevelMap.groundTheme: no ground theme \"" + pinMap->groundTheme +
                            "\" (meadow, desert, snow, cave, lava)");
  }
  int level = 1;
  // "Level " has 6 characters and atoi stops at the first non-digit, so "Level 6-2.json" gives 6,
  // and a variant shares the number and default theme of its base. rfind takes the last match, and
  // a path without one keeps 1.
  if (const size_t at = file.rfind("Level "); at != std::string::npos) level = std::atoi(file.c_str() + at + 6);
  if (theme < 0) theme = GroundDressing::ThemeOf(level);

  // What must stay readable: figures (both facings), badges, pins and every other piece.
  std::vector<std::pair<Area, std::string>> keep;
  for (CharacterGroup* g : All<CharacterGroup>(map)) {
    const Crowd c = ReadCrowd(*g);
    const std::string crowd = PieceOf(cx.root, g->gameObject());
    for (Character* ch : g->gameObject()->GetComponentsInChildren<Character>(true))
      for (tk::SkeletonAnimation* anim : ch->gameObject()->GetComponentsInChildren<tk::SkeletonAnimation>(true)) {
        auto data = tk::SkeletonData::Load(anim->skeleton);
        if (!data) continue;  // the skeleton check names it
        const tk::Rect r = (*data)->SetupBounds();
        // Mirrors the drawing about the figure's origin to cover both facings: x from -0.3 to 0.5
        // gives half 0.5, so -0.5 to 0.5 is kept clear.
        const float half = std::max(std::abs(r.x), std::abs(r.x + r.w));
        keep.push_back({AreaOf(anim->transform().WorldMatrix(), {-half, r.y}, {half, r.y + r.h}), "a figure of " + crowd});
      }
    NumberInfo* badge = g->gameObject()->GetComponentInChildren<NumberInfo>(true);
    if (!badge || !c.leader || c.pickup || c.princess) continue;
    const FigureKind kind = c.leader->AuthoredKind();
    // Must agree with CheckFiguresClearOfWalls, which places the badge by the same offsets and
    // fallback size.
    const bool high = kind == FigureKind::Boss || kind == FigureKind::Dragon;
    const tk::Vec2 at = g->transform().position() + c.leader->transform().localPosition() +
                        (high ? tk::Vec2{0.6f, 1.0f} : badge->offset);
    const tk::Vec2 size = badge->sr ? badge->sr->size : tk::Vec2{0.5f, 0.35f};
    // The 0.07 covers the badge's bob of 0.0625 up and down. At y 2 with a height of 0.35 the area
    // runs from 1.755 to 2.245.
    keep.push_back({{at.x - size.x / 2, at.y - size.y / 2 - 0.07f, at.x + size.x / 2, at.y + size.y / 2 + 0.07f},
                    "the badge of " + crowd});
  }
  // Triggers are not left out here, unlike in CheckObstacles, so sensors must stay uncovered as
  // well.
  for (tk::BoxCollider2D* b : All<tk::BoxCollider2D>(map)) {
    if (b->gameObject()->GetComponentInParent<CharacterGroup>()) continue;
    const tk::Vec2 h = b->size * 0.5f;
    const bool pin = b->gameObject()->GetComponentInParent<TouchPin>() != nullptr;
    keep.push_back({AreaOf(b->transform().WorldMatrix(), b->offset - h, b->offset + h),
                    (pin ? "the pin " : "the piece ") + PieceOf(cx.root, b->gameObject())});
  }
  for (tk::CircleCollider2D* c : All<tk::CircleCollider2D>(map)) {
    if (c->gameObject()->GetComponentInParent<CharacterGroup>()) continue;
    const tk::Vec2 p = c->transform().WorldMatrix().Apply(c->offset);
    // The larger scale is used for both axes: radius 0.5 at scale (1, 2) is kept clear as radius
    // 1.
    const tk::Vec2 sc = c->transform().lossyScale();
    const float r = c->radius * std::max(std::abs(sc.x), std::abs(sc.y));
    keep.push_back({{p.x - r, p.y - r, p.x + r, p.y + r}, "the piece " + PieceOf(cx.root, c->gameObject())});
  }

  for (Liner* rope : All<Liner>(map)) {
    if (rope->nodes.size() < 2 || !rope->nodes[0] || !rope->nodes[1]) continue;  // the rope rules name it
    const tk::Vec2 a = rope->nodes[0]->transform().position(), b = rope->nodes[1]->transform().position();
    // A slanting rope fills little of its bounding box, so small boxes are strung along it. A
    // length of 1.05 gives n = 10: 11 boxes 0.105 apart, each 0.12 wide. The minimum of 1 prevents
    // a division by zero when the anchors coincide.
    const int n = std::max(1, int((b - a).Length() / 0.1f));
    for (int i = 0; i <= n; ++i) {
      const tk::Vec2 p = a + (b - a) * (float(i) / float(n));
      keep.push_back({{p.x - 0.06f, p.y - 0.06f, p.x + 0.06f, p.y + 0.06f}, "the rope " + PieceOf(cx.root, rope->gameObject())});
    }
  }
  auto check = [&](const tk::GameObject& detail, const std::string& where, const char* fix) {
    const std::optional<Area> drawn = DrawnArea(detail);
    if (!drawn) return;
    const tk::Vec2 at = detail.transform().position();
    const std::string here = "a ground detail at (" + Num(at.x) + ", " + Num(at.y) + ")";
    // Lying off the field does not end the test, but the first touched piece does, so a detail
    // yields two errors at most. The field is stretched by 0.2 on each side for drawings that
    // reach a little past it.
    if (drawn->x0 < GroundDressing::kLeft - 0.2f || drawn->x1 > GroundDressing::kRight + 0.2f ||
        drawn->y0 < GroundDressing::kBottom - 0.2f || drawn->y1 > GroundDressing::kTop + 0.2f)
      cx.report.errors.push_back({cx.file, where, here + " lies off the visible field: " + fix});
    for (const auto& [area, what] : keep)
      if (drawn->Touches(area, 0.02f)) {
        cx.report.errors.push_back({cx.file, where, here + " touches " + what + ": " + fix});
        return;
      }
  };
  const tk::GameObject* authored = nullptr;
  for (auto& child : map.children())
    if (child->name == "Details") authored = child.get();
  // An authored Details object replaces the scatter entirely, even when it is empty.
  if (authored) {
    for (auto& d : authored->children()) check(*d, PieceOf(cx.root, d.get()), "move it");
    return;
  }
  const auto details = GroundDressing::Scatter(map, theme, level);
  for (size_t i = 0; i < details.size(); ++i) {
    // The detail is built outside the level's tree, so its path is put together by hand; PieceOf
    // would find no map above it.
    auto d = GroundDressing::MakeDetail(details[i], theme, int(i));
    check(*d, PieceOf(cx.root, &map) + "/Details/" + d->name + " (scattered, " + GroundDressing::Name(theme) + ")",
          "place the level's own details under Map/Details instead (an empty Details: none)");
  }
}

// A chain of preconditions comes first, and most failures there end the check, as later rules
// would only report their consequences. Past it there is one known map kind that comes from files,
// a first child, and no level content beside it.
void CheckLevelTree(const std::string& file, const tk::GameObject& root, AssetReport& report) {
  Context cx{file, root, report};
  std::vector<const LevelMap*> maps;
  for (auto& c : root.components())
    if (auto* m = dynamic_cast<const LevelMap*>(c.get())) maps.push_back(m);
  if (maps.empty()) {
    std::string kinds;
    for (const LevelKindRules& k : LevelKinds())
      if (k.fromFile) kinds += (kinds.empty() ? "" : ", ") + std::string(k.kind);
    return cx.Fail(&root, "no level map on the root (one of " + kinds + ")");
  }
  if (maps.size() > 1) {
    std::string names;
    for (auto* m : maps) names += (names.empty() ? "" : ", ") + m->Type().name;
    return cx.Fail(&root, std::to_string(maps.size()) + " level maps (" + names + "); a level carries exactly one");
  }
  const std::string kind = maps[0]->Type().name;
  const LevelKindRules* rules = nullptr;
  for (const LevelKindRules& k : LevelKinds())
    if (kind == k.kind) rules = &k;
  if (!rules) return cx.Fail(&root, "a level map of an unknown kind, " + kind);
  if (!rules->fromFile) return cx.Fail(&root, kind + " lives in the main scene; no level file carries it");

  const tk::GameObject* map = root.GetChild(0);
  if (!map) return cx.Fail(&root, "no authored map (the root's first child)");
  bool misplaced = false;
  for (size_t i = 1; i < root.childCount(); ++i)
    if (HoldsLevelContent(*root.GetChild(i)))
      misplaced = true, cx.Fail(root.GetChild(i), "level content outside the authored map; the map (copied for every play) is the "
                                "root's first child, here " +
                                    PieceOf(root, map));
  if (misplaced) return;  // the rest would only repeat what the first child lacks
  // This error does not end the check: the rules below find their parts by component, not by this
  // position.
  if (rules->dynamicFirst && (!map->GetChild(0) || map->GetChild(0)->name != "Dynamic"))
    cx.Fail(map, "the map's first child must be \"Dynamic\" (the figures), not " +
                     (map->GetChild(0) ? "\"" + map->GetChild(0)->name + "\"" : std::string("nothing")));
  if (rules->pinLevel) CheckPinLevel(cx, *map);
  // Runs for every kind that gets this far; a map without box walls passes at once.
  CheckFiguresClearOfWalls(file, root, *map, report);
  if (rules->routeLevel) CheckRouteLevel(cx, *map);
  CheckHazards(cx, *map, rules->routeLevel);
  CheckGroundDetails(cx, *map, file);
  // Castles have neither the pin nor the route flag, so their crowds are checked in this call;
  // rope levels have had CheckPinLevel already.
  if (kind == "CastleLevelMap") CheckCastleLevel(cx, *map);
  if (kind == "ConnectLevelMap") CheckRopeLevel(cx, *map);
  if (rules->needsProof) {
    const std::string proof = ProofOf(file);
    if (!tk::Assets::Find(proof)) report.errors.push_back({file, "proof", "no proof " + proof + " for this level"});
  }
}

void CheckLevelFile(const std::string& file, AssetReport& report) {
  auto tree = tk::SceneLoader::Load(file.substr(0, file.size() - 5));
  if (!tree) return;  // the scene-file check names the loader's error
  CheckLevelTree(file, **tree, report);
}

// ---- merge levels ----

void CheckMergeRecords(const std::string& file, const std::string& text, int boardCells, AssetReport& report) {
  LevelMergeScripableObject asset;
  // Parse errors do not end the check: the records that were read are tested as well.
  for (tk::Error& e : asset.Parse(text, file)) report.errors.push_back(std::move(e));
  HintList hints;
  hints.Load();
  for (size_t i = 0; i < asset.datas.size(); ++i) {
    const LevelMergeData& d = asset.datas[i];
    const std::string at = "datas[" + std::to_string(i) + "] (level " + std::to_string(d.level) + ")";
    auto fail = [&](const std::string& field, const std::string& message) {
      report.errors.push_back({file, at + (field.empty() ? "" : "." + field), message});
    };
    if (d.Cells() > boardCells)
      fail("width", std::to_string(d.width) + " × " + std::to_string(d.height) + " needs more cells than the board's " +
                        std::to_string(boardCells));
    // The longest chain bounds what a player can do: if even that does not beat the boss, the
    // record cannot be won.
    const int best = d.LongestChain();
    if (!d.Wins(best))
      fail("bossHealth", "the best chain (" + std::to_string(best) + " × " + std::to_string(d.heroHealth) + " = " +
                             std::to_string(best * d.heroHealth) + ") does not beat the boss's " + std::to_string(d.bossHealth));
    const std::string proof = "proofs/Block/Level " + std::to_string(d.level) + ".txt";
    if (!tk::Assets::Find(proof)) fail("", "no proof " + proof + " for this merge level");
    const HintData* hint = hints.Get(d.level, GameMode::Block);
    // Without a hint there are no steps to test, so the record ends here; its proof has been
    // looked for already.
    if (!hint) {
      fail("", "no hint record in " + std::string(HintList::kPath));
      continue;
    }
    // Whether the chain wins is asked only when it can be dragged. Its length is the number of
    // steps: 4 steps are judged as Wins(4).
    if (std::string fault = d.ChainFault(hint->steps); !fault.empty())
      fail("", "its hint chain cannot be dragged: " + fault);
    else if (!d.Wins(int(hint->steps.size())))
      fail("", "its hint chain of " + std::to_string(hint->steps.size()) + " cells does not beat the boss");
  }
}

void CheckMergeData(const std::string& file, AssetReport& report) {
  if (file != LevelMergeScripableObject::kPath) return;
  auto text = tk::Assets::ReadText(file);
  if (!text) return report.errors.push_back(text.error());
  // The board's cells as the main scene authors them.
  int cells = LevelMergeData::kMaxWidth * LevelMergeData::kMaxHeight;
  // If the prefab does not load or holds no MergeManager, cells keeps the largest board, kMaxWidth
  // × kMaxHeight.
  if (auto board = tk::SceneLoader::Load("prefabs/merge/MergeLevel"))
    if (const MergeManager* m = (*board)->GetComponentInChildren<MergeManager>(true)) cells = int(m->cells.size());
  CheckMergeRecords(file, *text, cells, report);
}

}  // namespace tktools
