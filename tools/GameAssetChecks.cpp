#include "tools/GameAssetChecks.h"

namespace tktools {

void AddGameAssetChecks(AssetChecker& checker) {
  (void)checker;  // the subsystems' checks join here as their assets arrive
}

}  // namespace tktools
