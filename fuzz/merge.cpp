// The merge boards' data (data/MergeLevelData.json).
#include "fuzz/FuzzSupport.h"
#include "mechanics/merge/LevelMergeScripableObject.h"

// Parses the input into boards built for this run, whose destruction after a refused parse is
// exercised too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  LevelMergeScripableObject boards;
  (void)boards.Parse(fuzz::Bytes(data, size), "data/MergeLevelData.json");
  return 0;
}
