#include "tools/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <set>
#include <tuple>

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/FigureKind.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/pins/TouchPin.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"

namespace tktools {
namespace {

bool Under(const tk::GameObject* o, const tk::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The side a crowd's leader (its first figure, the template left out) gives it.
const char* CrowdKind(const CharacterGroup& g) {
  for (Character* ch : g.gameObject()->GetComponentsInChildren<Character>(true)) {
    if (ch->gameObject()->GetComponentInParent<CharacterGroup>() != &g) continue;
    if (g.characterTemplate && Under(ch->gameObject(), g.characterTemplate.get())) continue;
    const FigureKind kind = ch->AuthoredKind();
    if (IsPickup(kind) || ch->isTied) return "ally";
    return SideOf(kind) == FigureSide::Heroes ? "hero crowd" : "enemy crowd";
  }
  return "enemy crowd";
}

// "levels/Block/Level 6-2.json" → "levels/Block/Level 6": a variant and its base share a layout
// by design.
std::string BaseOf(const std::string& file) {
  static const std::regex variant(R"(^(.*/Level [0-9]+)(-[0-9]+)?\.json$)");
  std::smatch m;
  return std::regex_match(file, m, variant) ? m[1].str() : file;
}

bool Near(tk::Vec2 a, tk::Vec2 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace

Layout LayoutOf(const tk::GameObject& root) {
  Layout layout;
  for (auto& c : root.components())
    if (auto* m = dynamic_cast<const LevelMap*>(c.get())) layout.map = m->Type().name;
  const tk::GameObject* map = root.childCount() ? root.GetChild(0) : &root;
  auto add = [&](std::string kind, const tk::GameObject& o, tk::Vec2 size = {}) {
    layout.pieces.push_back({std::move(kind), o.transform().position(), size});
  };
  std::vector<const tk::GameObject*> pins;
  for (TouchPin* pin : map->GetComponentsInChildren<TouchPin>(true)) {
    add("pin", *pin->gameObject());
    pins.push_back(pin->gameObject());
  }
  for (tk::Collider2D* col : map->GetComponentsInChildren<tk::Collider2D>(true)) {
    const tk::GameObject* o = col->gameObject();
    if (col->isTrigger || o->GetComponentInParent<CharacterGroup>()) continue;
    if (std::any_of(pins.begin(), pins.end(), [&](const tk::GameObject* p) { return Under(o, p); })) continue;
    tk::Vec2 size;
    const tk::Vec2 scale = o->transform().lossyScale();
    if (auto* box = dynamic_cast<const tk::BoxCollider2D*>(col)) {
      // The box the wall covers in the world: a wall turned a quarter is another wall.
      const float w = std::fabs(box->size.x * scale.x), h = std::fabs(box->size.y * scale.y);
      const float turn = o->transform().rotation() * 3.14159265f / 180.0f;
      const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
      size = {w * c + h * s, w * s + h * c};
    }
    layout.pieces.push_back({"wall", o->transform().TransformPoint(col->offset), size});
  }
  for (CharacterGroup* g : map->GetComponentsInChildren<CharacterGroup>(true)) add(CrowdKind(*g), *g->gameObject());
  // The pieces that stand where the player sees them, by their component.
  static const std::set<std::string> placed = {
      "Platform", "Castle", "Floor", "ConnectNode", "TopHook", "SpikeTrap", "SpikeTrapMetal", "TrapBomb", "PoisonGas",
      "Waterfall", "EnemyCastle", "Level", "Bridge", "TeleportPlatform", "BigSword", "Hammer", "PortalEnemy"};
  std::vector<const tk::GameObject*> open = {map};
  while (!open.empty()) {
    const tk::GameObject* o = open.back();
    open.pop_back();
    for (auto& c : o->components())
      if (placed.count(c->Type().name)) add(c->Type().name, *o);
    for (auto& child : o->children()) open.push_back(child.get());
  }
  return layout;
}

namespace {

bool Partners(const LayoutPiece& p, const LayoutPiece& q, float tolerance) {
  return p.kind == q.kind && Near(p.at, q.at, tolerance) && Near(p.size, q.size, tolerance);
}

// Kuhn's augmenting path: whether piece i of a finds a partner in b, moving earlier pairs to other
// partners where that frees one. (Taking the nearest free partner in turn misses pairings where
// two pieces stand within the tolerance of the same one.)
bool Pair(size_t i, const Layout& a, const Layout& b, float tolerance, std::vector<int>& partnerOf,
          std::vector<bool>& seen) {
  for (size_t j = 0; j < b.pieces.size(); ++j) {
    if (seen[j] || !Partners(a.pieces[i], b.pieces[j], tolerance)) continue;
    seen[j] = true;
    if (partnerOf[j] < 0 || Pair(static_cast<size_t>(partnerOf[j]), a, b, tolerance, partnerOf, seen)) {
      partnerOf[j] = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// "Level 6.json" before "Level 6-1.json", "Level 2" before "Level 10", and the modes by folder.
std::tuple<std::string, long, std::string> CatalogueKey(const std::string& file) {
  static const std::regex numbered(R"(^(.*/Level )([0-9]+)(-[0-9]+)?\.json$)");
  std::smatch m;
  if (!std::regex_match(file, m, numbered)) return {file, 0L, std::string()};
  return {m[1].str(), std::stol(m[2].str()), m[3].str()};
}

}  // namespace

bool LayoutsAlike(const Layout& a, const Layout& b, float tolerance) {
  if (a.map != b.map || a.pieces.size() != b.pieces.size()) return false;
  std::vector<int> partnerOf(b.pieces.size(), -1);
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    std::vector<bool> seen(b.pieces.size(), false);
    if (!Pair(i, a, b, tolerance, partnerOf, seen)) return false;
  }
  return true;
}

void CheckLevelLayouts(std::vector<LevelLayout> levels, AssetReport& report) {
  // In catalogue order, so that the later level is the one named.
  std::stable_sort(levels.begin(), levels.end(), [](const LevelLayout& a, const LevelLayout& b) {
    return CatalogueKey(a.file) < CatalogueKey(b.file);
  });
  for (size_t k = 0; k < levels.size(); ++k) {
    const LevelLayout& level = levels[k];
    if (level.layout.map.empty() || level.layout.pieces.empty()) continue;  // the level rules name what is missing
    for (size_t e = 0; e < k; ++e) {
      const LevelLayout& earlier = levels[e];
      if (BaseOf(earlier.file) == BaseOf(level.file) || !LayoutsAlike(earlier.layout, level.layout)) continue;
      report.errors.push_back({level.file, "layout",
                               "laid out as " + earlier.file + " (every wall, pin, platform, crowd and piece within " +
                                   std::to_string(kLayoutTolerance).substr(0, 3) +
                                   " of one there): move its pieces so that it is a level of its own"});
      break;
    }
  }
}

void CheckLayoutsDiffer(const std::vector<std::string>& files, AssetReport& report) {
  std::vector<LevelLayout> levels;
  for (const std::string& file : files) {
    auto tree = tk::SceneLoader::Load(file.substr(0, file.size() - 5));
    if (!tree) continue;  // the scene-file check names the loader's error
    levels.push_back({file, LayoutOf(**tree)});
  }
  CheckLevelLayouts(std::move(levels), report);
}

}  // namespace tktools
