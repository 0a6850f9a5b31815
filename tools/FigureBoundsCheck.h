// The rule that keeps figures readable: what a crowd draws (each figure's skeleton in its setup
// pose, and the crowd's badge where it floats) stays clear of the walls. A figure that may turn
// around is held clear in both facings; a dragon keeps the facing it is authored with.
#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "tools/AssetChecker.h"

namespace tktools {

// Walls: solid box colliders outside the crowds and the pins. Errors name the file and the figure
// or badge (its path under the level's root) and the wall it overlaps.
void CheckFiguresClearOfWalls(const std::string& file, const tk::GameObject& root, const tk::GameObject& map,
                              AssetReport& report);

}  // namespace tktools
