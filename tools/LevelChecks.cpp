#include "tools/LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/pathfinding/AINavMeshGenerator.h"
#include "mechanics/pins/TouchHandler.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "mechanics/pins/Pin.h"
#include "mechanics/pins/TouchPin.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "tools/FigureBoundsCheck.h"

namespace tktools {

const std::vector<LevelKindRules>& LevelKinds() {
  // kind, from a file, "Dynamic" first, pin level, route level, proof
  static const std::vector<LevelKindRules> rows = {
      {"NormalLevelMap", true, true, true, false, true},
      {"TapLevelMap", true, true, false, true, true},
      {"CastleLevelMap", true, true, false, false, false},
      {"ConnectLevelMap", true, false, false, false, false},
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

Crowd ReadCrowd(const CharacterGroup& g) {
  Crowd c{&g};
  for (Character* ch : g.gameObject()->GetComponentsInChildren<Character>(true)) {
    if (ch->gameObject()->GetComponentInParent<CharacterGroup>() != &g) continue;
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
  c.hero = c.ally && !c.pickup && !c.leader->isTied;
  return c;
}

template <class T>
std::vector<T*> All(const tk::GameObject& under) {
  return under.GetComponentsInChildren<T>(true);
}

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
  std::vector<const Crowd*> heroes;
  bool somethingToWin = false;
  for (const Crowd& c : crowds) {
    const tk::GameObject* o = c.group->gameObject();
    if (!c.leader) {
      cx.Fail(o, "a crowd without figures");
      continue;
    }
    if (c.hero) heroes.push_back(&c);
    if (!c.ally || c.chest || c.princess) somethingToWin = true;
    if (!c.pickup && c.group->amount <= 0)
      cx.Fail(o, "amount " + std::to_string(c.group->amount) + ": a crowd's number must be above 0");
    if (!placed) continue;
    const tk::Vec2 p = o->transform().position();
    if (std::fabs(p.x) > kWorldHalfWidth || std::fabs(p.y) > kWorldHalfHeight)
      cx.Fail(o, "at (" + Num(p.x) + ", " + Num(p.y) + "), outside the world (x in [-" + Num(kWorldHalfWidth) + ", " +
                     Num(kWorldHalfWidth) + "], y in [-" + Num(kWorldHalfHeight) + ", " + Num(kWorldHalfHeight) + "])");
    else if (p.y > kPlayBandTop || p.y < kPlayBandBottom)
      cx.Fail(o, "at y " + Num(p.y) + ", under the heads-up panel (crowds stand at y in [" + Num(kPlayBandBottom) +
                     ", " + Num(kPlayBandTop) + "] so that their badges show)");
  }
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
  if (placed && !somethingToWin) cx.Fail(&map, "nothing to win: no enemy crowd, chest or princess");
  return crowds;
}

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
  return (c.leader ? c.leader->gameObject() : c.group->gameObject())->transform().position();
}

// A route level: the platform registry with the platforms under it, every crowd standing on one
// of them, and links (with their arrows) that lead to another registered platform.
void CheckRouteLevel(Context& cx, const tk::GameObject& map) {
  const std::vector<Crowd> crowds = CheckCrowds(cx, map);
  ExpectOne<GroupManager>(cx, map, "the crowd registry");
  ExpectOne<PlatformManager>(cx, map, "the platform registry");
  auto managers = All<PlatformManager>(map);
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
  if (!heroStart) return;

  // Every other crowd lies somewhere along the links from the heroes' platform (a blocked link
  // counts: a level event may open it); one out of reach keeps the level from being won.
  std::vector<const Platform*> reached = {heroStart};
  for (size_t i = 0; i < reached.size(); ++i)
    for (auto& to : reached[i]->linkedPlatform)
      if (to && registered(to.get()) && std::find(reached.begin(), reached.end(), to.get()) == reached.end())
        reached.push_back(to.get());
  for (auto [c, on] : standing)
    if (!c->hero && std::find(reached.begin(), reached.end(), on) == reached.end())
      cx.Fail(c->group->gameObject(), "stands on " + PieceOf(cx.root, on->gameObject()) +
                                          ", which no link leads to from the heroes' platform " +
                                          PieceOf(cx.root, heroStart->gameObject()));
}

// proofs/<Mode>/<Level n>.txt for levels/<Mode>/<Level n>.json.
std::string ProofOf(const std::string& file) {
  std::string rest = file.rfind("levels/", 0) == 0 ? file.substr(7) : file;
  if (rest.size() > 5 && rest.compare(rest.size() - 5, 5, ".json") == 0) rest.resize(rest.size() - 5);
  return "proofs/" + rest + ".txt";
}

// Whether an object holds anything a play needs (so it belongs inside the authored map).
bool HoldsLevelContent(const tk::GameObject& o) {
  return o.GetComponentInChildren<CharacterGroup>(true) || o.GetComponentInChildren<GroupManager>(true) ||
         o.GetComponentInChildren<TouchPin>(true) || o.GetComponentInChildren<AINavMeshGenerator>(true) ||
         o.GetComponentInChildren<PlatformManager>(true) || o.GetComponentInChildren<Platform>(true);
}

}  // namespace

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
  if (rules->dynamicFirst && (!map->GetChild(0) || map->GetChild(0)->name != "Dynamic"))
    cx.Fail(map, "the map's first child must be \"Dynamic\" (the figures), not " +
                     (map->GetChild(0) ? "\"" + map->GetChild(0)->name + "\"" : std::string("nothing")));
  if (rules->pinLevel) CheckPinLevel(cx, *map);
  CheckFiguresClearOfWalls(file, root, *map, report);
  if (rules->routeLevel) CheckRouteLevel(cx, *map);
  if (!rules->pinLevel && !rules->routeLevel && kind == "CastleLevelMap") CheckCrowds(cx, *map, false);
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

}  // namespace tktools
