// Checks across the content the other checks do not cover: the data tables through the game's
// own loaders, every image (and every image a scene names) through the texture loader, the
// numbering of the level files, numbers written as text in scene files, and the geometry the
// physics and the walking grid refuse (zero-size colliders, a zero grid spacing). Each problem
// names the file and the field.
#pragma once
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/GameObject.h"
#include "tools/AssetChecker.h"

namespace tktools {

// Adds the checks above to a checker (the game's checks call this).
void AddContentChecks(AssetChecker& checker);

// The level files of every mode folder ("levels/Block/Level 3.json", ...) are numbered from 1
// without a gap; an A/B variant "Level <n>-<g>" needs its "Level <n>"; a folder or file name the
// game never asks for is named.
void CheckLevelNumbering(const std::vector<std::string>& files, AssetReport& report);
// The same with the numbers of Block's merge levels (records of data/MergeLevelData.json, which
// have no file): a number that has a record is no gap.
void CheckLevelNumbering(const std::vector<std::string>& files, AssetReport& report,
                         const std::set<int>& blockMergeLevels);

// A scene file's fields of a number type (int, float, a list of them) written as text
// ("amount": "5"): the loader would take them, the checker does not. `doc` is the parsed file.
void CheckNumbersAreNumbers(const std::string& file, const nlohmann::json& doc, AssetReport& report);

// What a loaded scene tree (`file` names it) must hold to play: every image its sprites, UI
// images, backdrops and particles name loads; no collider without size (the physics refuses a
// box side under 0.01, a circle of radius 0, an outline it cannot split, an edge of one point);
// every walking grid has a positive spacing, rectangle and recheck interval.
void CheckSceneContent(const std::string& file, const tk::GameObject& root, AssetReport& report);

}  // namespace tktools
