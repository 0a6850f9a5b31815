// Scenes, prefabs and level files: the loader builds the object tree (every component type of the
// game is linked in), which is then destroyed.
#include "fuzz/FuzzSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const bool assets = [] { tk::Assets::SetRoot(TK_SOURCE_ASSETS); return true; }();  // prefabs it names
  (void)assets;
  auto tree = tk::SceneLoader::FromText(fuzz::Bytes(data, size), "Block/Level 1");
  return 0;
}
