// The layout check across levels: no two level files of the catalogue are alike in layout. A
// level's layout is its kind of map and where its pieces stand (walls, pins, platforms, crowds
// by side, castles and their floors, rope anchors and hooks, traps, weapons, portals,
// teleporters, levers and bridges), numbers left out: two levels whose
// pieces pair off one for one, each within kLayoutTolerance of its partner, are the same level
// with other numbers, and the checker names both files.
#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "tools/AssetChecker.h"

namespace tktools {

inline constexpr float kLayoutTolerance = 0.3f;

struct LayoutPiece {
  std::string kind;  // "wall", "pin", "hero crowd", "enemy crowd", "ally" (captives, pickups), or the
                     // piece's component: Platform, Castle, Floor, ConnectNode, TopHook, a trap, a
                     // weapon, a portal, a teleporter, a lever or a bridge
  tk::Vec2 at;
  tk::Vec2 size;  // walls: their box in the world (0 for the others)
};

struct Layout {
  std::string map;  // the level map's kind
  std::vector<LayoutPiece> pieces;
};

// The layout of a loaded level tree (only read; it may stay detached and inert).
Layout LayoutOf(const tk::GameObject& root);

// Whether two layouts are alike: the same kind of map and the same pieces, each within the
// tolerance of a partner of its own kind (walls' sizes too).
bool LayoutsAlike(const Layout& a, const Layout& b, float tolerance = kLayoutTolerance);

struct LevelLayout {
  std::string file;  // the resource path ("levels/Block/Level 6.json")
  Layout layout;
};

// The rule over the layouts of many level files, in any order: one error for each level alike to
// an earlier one of the catalogue (not its own base or variant: "Level 6-1" beside "Level 6"), on
// the later file, naming the earlier.
void CheckLevelLayouts(std::vector<LevelLayout> levels, AssetReport& report);

// The check over every level file found (registered for assets/levels/**): one error for each
// pair alike, on the later file, naming the earlier.
void CheckLayoutsDiffer(const std::vector<std::string>& files, AssetReport& report);

}  // namespace tktools
