// The game's own asset checks (what a level of each kind, a skeleton, the sound table must
// contain), added to the engine's. Each subsystem adds its checks here.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/AssetChecker.h"

namespace tktools {

void AddGameAssetChecks(AssetChecker& checker);

// Every tag and kind tag a scene file (`doc`, parsed from `file`) gives an object is one of the
// game's (battle/FigureKind.h); an unknown one names the file and the object ("Map/WallA.tag").
void CheckTags(const std::string& file, const nlohmann::json& doc, AssetReport& report);

}  // namespace tktools
