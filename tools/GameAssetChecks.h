// The game's own asset checks (what a level of each kind, a skeleton, the sound table must
// contain), added to the engine's. Each subsystem adds its checks here.
#pragma once
#include "tools/AssetChecker.h"

namespace tktools {

void AddGameAssetChecks(AssetChecker& checker);

}  // namespace tktools
