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
    if (auto* box = dynamic_cast<const tk::BoxCollider2D*>(col)) size = {std::fabs(box->size.x * scale.x), std::fabs(box->size.y * scale.y)};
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

bool LayoutsAlike(const Layout& a, const Layout& b, float tolerance) {
  if (a.map != b.map || a.pieces.size() != b.pieces.size()) return false;
  std::vector<bool> taken(b.pieces.size(), false);
  for (const LayoutPiece& p : a.pieces) {
    std::optional<size_t> best;
    float bestDistance = 0;
    for (size_t i = 0; i < b.pieces.size(); ++i) {
      const LayoutPiece& q = b.pieces[i];
      if (taken[i] || q.kind != p.kind || !Near(p.at, q.at, tolerance) || !Near(p.size, q.size, tolerance)) continue;
      const float d = (p.at - q.at).Length();
      if (!best || d < bestDistance) best = i, bestDistance = d;
    }
    if (!best) return false;
    taken[*best] = true;
  }
  return true;
}

void CheckLayoutsDiffer(const std::vector<std::string>& found, AssetReport& report) {
  // In catalogue order (Level 2 before Level 10), so that the later level is the one named.
  std::vector<std::string> files = found;
  auto key = [](const std::string& f) {
    static const std::regex numbered(R"(^(.*/Level )([0-9]+)(.*)$)");
    std::smatch m;
    if (!std::regex_match(f, m, numbered)) return std::make_tuple(f, 0L, std::string());
    return std::make_tuple(m[1].str(), std::stol(m[2].str()), m[3].str());
  };
  std::stable_sort(files.begin(), files.end(), [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  std::vector<std::pair<std::string, Layout>> layouts;
  for (const std::string& file : files) {
    auto tree = tk::SceneLoader::Load(file.substr(0, file.size() - 5));
    if (!tree) continue;  // the scene-file check names the loader's error
    Layout layout = LayoutOf(**tree);
    if (layout.map.empty() || layout.pieces.empty()) continue;  // the level rules name what is missing
    for (const auto& [earlier, other] : layouts)
      if (BaseOf(earlier) != BaseOf(file) && LayoutsAlike(other, layout)) {
        report.errors.push_back({file, "layout",
                                 "laid out as " + earlier + " (every wall, pin, platform and crowd within " +
                                     std::to_string(kLayoutTolerance).substr(0, 3) +
                                     " of one there): move its pieces so that it is a level of its own"});
        break;
      }
    layouts.emplace_back(file, std::move(layout));
  }
}

}  // namespace tktools
