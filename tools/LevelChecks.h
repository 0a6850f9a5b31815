// The level checks: what a level file must contain for its kind of level map, checked on the
// tree the game's own loader builds (components and their fields, not the raw JSON). Each error
// names the file and the piece (the object path under the level's root, "Map/Dynamic/Heroes").
// The rules of each kind are one row of LevelKinds(); a new kind of level map adds a row there.
#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "tools/AssetChecker.h"

namespace tktools {

// What a kind of level map asks of its level file.
struct LevelKindRules {
  const char* kind;        // the component type on the root
  bool fromFile;           // false: the map lives in the main scene and no level file may carry it
  bool dynamicFirst;       // the authored map's first child must be "Dynamic" (the figures)
  bool pinLevel;           // crowds, registry, pointer, walking grid and pins (CheckPinLevel)
  bool routeLevel;         // crowds, registry, platforms and their links (CheckRouteLevel)
  bool needsProof;         // proofs/<Mode>/<Level n>.txt must exist
};

// The rows, one per known kind of level map.
const std::vector<LevelKindRules>& LevelKinds();

// The world the crowds must stand in, and their least distance apart.
inline constexpr float kWorldHalfWidth = 2.5f;
inline constexpr float kWorldHalfHeight = 4.44f;
inline constexpr float kCrowdSpacing = 0.4f;
// The band the heads-up panel leaves free: a crowd higher than this has its badge under the
// level title, one lower stands among the bottom buttons.
inline constexpr float kPlayBandTop = 2.2f;
inline constexpr float kPlayBandBottom = -3.1f;
// A route crowd belongs to the platform its leader stands on, closer than this at set-up.
inline constexpr float kOnPlatformRadius = 1.1f;
// The least distance between linked platforms (the arrows sit 1.35 from a platform's centre).
inline constexpr float kLinkedPlatformSpacing = 1.8f;

// Checks a loaded level tree; `file` is its resource path ("levels/Block/Level 3.json"), used
// in errors and to find its proof. The tree is only read (it may stay detached and inert).
void CheckLevelTree(const std::string& file, const tk::GameObject& root, AssetReport& report);

// The check registered for assets/levels/**: loads the file with tk::SceneLoader and runs
// CheckLevelTree (a file that does not load is reported by the scene-file check).
void CheckLevelFile(const std::string& file, AssetReport& report);

// The merge data asset (data/MergeLevelData.json): every record loads and fits the main scene's
// board (`boardCells` cells; its data covers width × height with known cell types, its start cell
// is a hero cell on the board), its best chain beats the boss, it has a proof
// proofs/Block/Level <n>.txt and a hint record whose chain is one the player can drag and wins.
// Errors name the file and the record ("datas[3].firstCell"). Registered for assets/data/**.
void CheckMergeData(const std::string& file, AssetReport& report);
void CheckMergeRecords(const std::string& file, const std::string& text, int boardCells, AssetReport& report);

}  // namespace tktools
